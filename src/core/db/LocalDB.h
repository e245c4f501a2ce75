// Access to the school database, school.db in the data folder: the one process-wide
// handle, the lenient number readings, and the queries of the examination module.
//
// Every query begins with getDB(). Queries bind values through "?" parameters and let
// engine failures (DatabaseError) reach their caller.
#pragma once

#include "AttemptRecord.h"
#include "DashboardRecord.h"
#include "Database.h"
#include "RowMap.h"

#include <QMap>

#include <memory>
#include <optional>

class LocalDB
{
public:
    static constexpr int schemaVersion = 2;

    // Full path of school.db in the data folder.
    static QString databasePath();

    // The shared open handle, opened first when it is absent or was closed.
    static std::shared_ptr<Database> getDB();
    // Closes the shared handle if it is open; the next getDB() opens the file again.
    static void closeDatabase();

    static qint64 toInt(const QVariant &value);
    static double toDouble(const QVariant &value);

    // The student with this registration number (compared as stored), with users.username,
    // users.role, classes.class_name and departments.dept_name; nothing when none matches.
    static std::optional<RowMap> loginStudent(const QString &registrationNumber);

    // ---- Examination store (LocalDBExamStore.cpp) ----
    // An attempt, its answers and its question order are keyed by user id, exam id
    // (exam_subjects.id) and assessment type, the latter compared exactly as passed.

    // The examination with its subject and class names, only for the class it was set for.
    static std::optional<RowMap> getExam(qint64 examId, qint64 classId);
    // Every question of the examination and assessment type (theory ones included), by id.
    static QList<RowMap> getQuestions(qint64 examId, const QString &assessmentType);
    static QList<RowMap> getTheoryQuestions(qint64 examId, const QString &assessmentType);
    // The student's full name; "Student" when there is no student or no name.
    static QString getStudentName(qint64 userId);
    // The question ids in the student's display order: the stored order while it still
    // holds exactly the current questions, otherwise a new random order that is stored.
    static QList<qint64> getQuestionOrder(qint64 userId, qint64 examId, const QString &assessmentType,
                                          const QList<RowMap> &questions);
    static void clearQuestionOrder(qint64 userId, qint64 examId, const QString &assessmentType);
    // Question id to chosen option; null or empty options are left out.
    static QMap<qint64, QString> getSavedAnswers(qint64 userId, qint64 examId, const QString &assessmentType);
    // The attempt of the key, created open with `durationSeconds` left when there is none.
    static AttemptRecord getOrCreateAttempt(qint64 userId, qint64 examId, const QString &assessmentType,
                                            qint64 durationSeconds);
    // Stores the chosen option of one question (one row per question, committed before
    // returning); false when the attempt is submitted or the user has no student row.
    static bool saveAnswer(qint64 userId, qint64 examId, const QString &assessmentType, qint64 questionId,
                           const QString &answer);
    // Stores the seconds left (0 for a negative value) on an open attempt only.
    static void saveRemainingTime(qint64 userId, qint64 examId, const QString &assessmentType,
                                  qint64 remainingSeconds);
    // Submits the open attempt; false when there was none to submit.
    static bool submitExam(qint64 userId, qint64 examId, const QString &assessmentType);

    // ---- Student dashboard (LocalDBDashboard.cpp) ----

    // The dashboard of the student; nothing when the student or the settings row is missing.
    static std::optional<DashboardRecord> getStudentDashboard(qint64 studentId);
    // Whether students may see their results (exam_settings row 1, display_results 1).
    static bool isResultsDisplayAllowed();
};
