// One student's marks in one subject for the results export: correct answers per
// assessment, each counted as one mark up to the assessment's cap.
#pragma once

#include "JsonOutput.h"

#include <QString>

struct ScoreRecord
{
    qint64 studentId = 0;
    qint64 userId = 0;
    QString studentName;
    // The same text as studentName; the file carries both.
    QString fullName;
    QString registrationNumber;
    qint64 classId = 0;
    QString className;
    qint64 departmentId = 0;
    QString departmentName;
    qint64 subjectId = 0;
    QString subjectName;
    qint64 sessionId = 0;
    QString sessionName;
    qint64 termId = 0;
    QString termName;
    qint64 firstCaCorrect = 0;
    qint64 secondCaCorrect = 0;
    qint64 examCorrect = 0;
    // The correct counts capped at 15, 15 and 70.
    double firstCa = 0.0;
    double secondCa = 0.0;
    double exam = 0.0;
    // firstCa + secondCa + exam, rounded to two decimals.
    double total = 0.0;

    // Fields in the order above, named student_id, user_id, student_name, full_name, ...
    OrderedJson toJson() const;
};
