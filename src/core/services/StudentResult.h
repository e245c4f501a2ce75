// A student's result sheet for the school's current term.
#pragma once

#include "JsonOutput.h"
#include "RowMap.h"
#include "SubjectResult.h"

#include <QList>
#include <QString>

struct StudentResult
{
    QString schoolName;
    QString sessionName;
    QString termName;
    qint64 currentSessionId = 0;
    qint64 currentTermId = 0;
    // The student row as read: student_id, user_id, full_name, registration_number,
    // class_id, department_id, class_name, dept_name.
    RowMap student;
    qint64 studentId = 0;
    qint64 userId = 0;
    QString studentName;
    QString registrationNumber;
    qint64 classId = 0;
    QString className;
    qint64 departmentId = 0;
    QString departmentName;
    // In subject-name order.
    QList<SubjectResult> subjects;
    qint64 totalQuestions = 0;
    qint64 totalCorrect = 0;
    double totalScore = 0.0;
    // The mean of the subject totals (0 to 100), 0.0 without subjects.
    double overallPercent = 0.0;
    // The *Total fields count questions, not marks.
    qint64 firstCaTotal = 0;
    double firstCaScore = 0.0;
    double firstCaPercent = 0.0;
    qint64 secondCaTotal = 0;
    double secondCaScore = 0.0;
    double secondCaPercent = 0.0;
    qint64 examTotal = 0;
    double examScore = 0.0;
    double examPercent = 0.0;

    // Fields in the order above, named school_name, session_name, ..., exam_percent.
    OrderedJson toJson() const;
};
