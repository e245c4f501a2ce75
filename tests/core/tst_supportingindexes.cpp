/*
 * Checks that SupportingIndexes adds its prefixed SQLite indexes only where the needed tables and
 * columns exist, and that adding them can be repeated. It also checks that reopening the database
 * creates them without changing any query result. supportingIndexNames reads the current index
 * names from sqlite_master. everyAnswer runs the result, dashboard, export, saved-answer and
 * attempt queries and serialises them as one JSON string, so the before and after states can be
 * compared as text.
 */
#include "ExamRows.h"
#include "LocalDB.h"
#include "ResultExportService.h"
#include "ResultService.h"
#include "SupportingIndexes.h"
#include "TestDatabase.h"

#include <QTest>

namespace {

// Returns the names sorted by name, so they compare directly with the list that ensure returns.
QStringList supportingIndexNames()
{
    QStringList names;
    for (const RowMap &row :
        LocalDB::getDB()->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name "
                                               "LIKE 'kestrova_idx_%' ORDER BY name")))
        names.append(row.value(QStringLiteral("name")).toString());
    return names;
}

// Everything the queries answer for the fixture, as JSON text.
std::string everyAnswer()
{
    OrderedJson all = OrderedJson::array();
    for (const qint64 student : { 1, 2, 3, 5 })
        all.push_back(ResultService::getStudentResults(student)->toJson());
    all.push_back(LocalDB::getStudentDashboard(1)->toJson());
    for (const ScoreRecord &record : ResultExportService::getAllStudentResults(1, std::nullopt, 2, 1))
        all.push_back(record.toJson());
    QStringList saved;
    for (const auto &[question, option] :
        LocalDB::getSavedAnswers(101, 10, QStringLiteral("exam")).asKeyValueRange())
        saved.append(QStringLiteral("%1=%2").arg(question).arg(option));
    // Saved answers become one comma-joined question=option string so they fit into the JSON array
    // as a single entry.
    all.push_back(saved.join(QLatin1Char(',')).toStdString());
    all.push_back(LocalDB::getOrCreateAttempt(101, 10, QStringLiteral("exam"), 60).submitted);
    // The whole array is dumped to one string, so any difference in any answer shows up as unequal
    // text.
    return all.dump();
}

} // namespace

class TestSupportingIndexes : public QObject
{
    Q_OBJECT

private slots:
    void onlyExistingTablesAndColumnsAreIndexed()
    {
        TestEnvironment environment;
        // A fresh environment has none of the indexes, so everything found afterwards was made by
        // ensure.
        QVERIFY(supportingIndexNames().isEmpty());
        // The tables are created with only some columns, and students is a view. Only the two
        // questions indexes can be built, and the others must be skipped rather than cause a
        // failure.
        environment.execute(
            QStringLiteral("CREATE TABLE exam_answers (id, user_id, student_id, question_id);"
                           "CREATE TABLE questions (id, exam_id, assessment_type, correct_answer);"
                           "CREATE VIEW students AS SELECT 1 AS student_id, 2 AS user_id, 3 AS class_id;"));
        const QStringList names = SupportingIndexes::ensure(*LocalDB::getDB());
        QCOMPARE(names, QStringList({ "kestrova_idx_questions_exam", "kestrova_idx_questions_id" }));
        // ensure reports exactly the indexes that now exist in the database.
        QCOMPARE(supportingIndexNames(), names);
        // A second ensure returns the same list when the indexes already exist.
        QCOMPARE(SupportingIndexes::ensure(*LocalDB::getDB()), names);
    }

    void openingAddsIndexesWithoutChangingAnswers()
    {
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("exam_school.sql"));
        environment.execute(ExamRows::exam(10, 1, QStringLiteral("exam"))
            + ExamRows::exam(11, 2, QStringLiteral("exam"))
            + ExamRows::questions(10, QStringLiteral("exam"), 100, 6)
            + ExamRows::questions(11, QStringLiteral("exam"), 200, 4, QStringLiteral("c "))
            + ExamRows::answers(101, 1, 10, QStringLiteral("exam"), 100, 5, 3)
            + ExamRows::answers(555, 1, 10, QStringLiteral("exam"), 105, 1, 1)
            + ExamRows::answers(101, 1, 11, QStringLiteral("exam"), 200, 4, 0)
            + ExamRows::answers(102, 2, 11, QStringLiteral("exam"), 200, 4, 4)
            + QStringLiteral(
                "INSERT INTO student_fees VALUES (1, 2, 1, 100, 10), (1, 2, 1, 0.1, 0.2), (1, 2, 1, "
                "0.7, 0.3);"
                "INSERT INTO exam_attempts (user_id, exam_id, assessment_type, submitted) VALUES "
                "(101, 10, 'exam', 0), (101, 11, 'exam', 1);"));
        // The answers are captured before any supporting index exists.
        const std::string before = everyAnswer();
        QVERIFY(supportingIndexNames().isEmpty());

        // Closing makes the next getDB call, inside supportingIndexNames, reopen the database, and
        // that opening adds an index for every definition.
        LocalDB::closeDatabase();
        QCOMPARE(supportingIndexNames().size(), SupportingIndexes::definitions().size());
        // The answers must match text for text, so the indexes change only speed, not results.
        QCOMPARE(everyAnswer(), before);
    }
};

QTEST_GUILESS_MAIN(TestSupportingIndexes)
#include "tst_supportingindexes.moc"
