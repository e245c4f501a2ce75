// The results of every active student of a class, session and term (optionally one
// department) for the results export: one ScoreRecord per student and subject. Reads only;
// database failures reach the caller as DatabaseError.
#pragma once

#include "Database.h"
#include "ExportFilters.h"
#include "ScoreRecord.h"

#include <optional>

class ResultExportService
{
public:
    static ExportFilters getExportFilters();

    // Ordered by student name, then subject name. Empty unless the class, session and
    // term are given and above 0; no department (or one below 1) means every department.
    static QList<ScoreRecord> getAllStudentResults(std::optional<qint64> classId,
        std::optional<qint64> departmentId, std::optional<qint64> sessionId, std::optional<qint64> termId);

    // The student's answers of `kind` that equal the question's correct answer exactly,
    // over the examinations of the subject in the term; 0 when an id is below 1.
    static qint64 calculateCorrectAnswers(
        const QString &kind, Database &database, qint64 studentId, qint64 subjectId, qint64 termId);

    static qint64 toInt(const QVariant &value);
};
