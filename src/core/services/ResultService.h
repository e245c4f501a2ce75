// A student's result sheet for the school's current term, computed afresh from the
// stored answers: per subject and assessment the questions, the correct answers, the
// score scaled to 15, 15 and 70 marks, and the totals. Reads only.
#pragma once

#include "Database.h"
#include "StudentResult.h"

#include <optional>

class ResultService
{
public:
    // The result sheet; nothing when the student or the settings row is missing.
    // Database failures reach the caller as DatabaseError. At most nine queries.
    static std::optional<StudentResult> getStudentResults(qint64 studentId);

    // Per subject of the class's examinations of `kind` in the term: subject_id,
    // total_questions and correct_answers of the student (matched by student and user id).
    static QList<RowMap> getStudentAssessmentRows(const QString &kind, qint64 classId, Database &database,
        qint64 studentId, qint64 termId, qint64 userId);

    // Sets total_score and overall_percent of every subject to the rounded sum of its
    // three scores.
    static void calculateSubjectTotals(QList<SubjectResult> &subjects);

    // Two decimals, rounded from the exact binary value, halves away from zero.
    static double round(double value);

    static QString getSessionName(Database &database, qint64 sessionId);
    static QString getTermName(Database &database, qint64 termId);

    static qint64 toInt(const QVariant &value);
};
