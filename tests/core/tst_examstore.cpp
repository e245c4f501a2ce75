/*
 * Covers the exam-taking storage in LocalDB: reading exams, questions and names, creating and
 * reusing attempts, saving remaining time and answers, submitting once, and keeping a per-student
 * question order in PreferenceStore. init gives each case a new TestEnvironment with the
 * exam_school fixture and exam 10 with its questions 100 to 102. It also installs a manual clock
 * so stored timestamps can be predicted. Most cases act as user 101 on exam 10 with the exam
 * assessment type, then read the tables back directly to see what was written.
 */
#include "Database.h"
#include "DateTimeText.h"
#include "ExamRows.h"
#include "LocalDB.h"
#include "PreferenceStore.h"
#include "TestDatabase.h"
#include "TimeSource.h"

#include <QSet>
#include <QTest>

namespace {
const QString exam = QStringLiteral("exam");
// User id of the student whose attempts and answers these cases store.
const qint64 ada = 101;

// Builds question rows holding only an id, which is enough for getQuestionOrder in these cases.
QList<RowMap> questionRows(const QList<qint64> &ids)
{
    QList<RowMap> rows;
    for (const qint64 id : ids) {
        RowMap row;
        row.insert(QStringLiteral("id"), id);
        rows.append(row);
    }
    return rows;
}

QString orderKey()
{
    // The preference key under which the order for exam 10, user 101 and the exam type is kept.
    return PreferenceKeys::examOrder(10, ada, exam);
}
} // namespace

class TestExamStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    ManualTimeSource m_time;

    // Dereferences the result without checking, so call it only after an attempt by user 101 on
    // exam 10 exists.
    RowMap attemptRow()
    {
        return *LocalDB::getDB()->queryOne(
            QStringLiteral("SELECT remaining_time, submitted, submitted_at FROM exam_attempts WHERE user_id "
                           "= 101 AND exam_id = 10"));
    }

    QList<RowMap> answerRows()
    {
        return LocalDB::getDB()->query(QStringLiteral(
            "SELECT question_id, selected_option, submitted_at, student_id FROM exam_answers"));
    }

private slots:
    void init()
    {
        TimeSource::setInstance(&m_time);
        m_environment = std::make_unique<TestEnvironment>();
        m_environment->loadFixture(QStringLiteral("exam_school.sql"));
        // Questions 100, 101 and 102, all of type exam, belong to exam 10.
        m_environment->execute(ExamRows::exam(10, 1, exam) + ExamRows::questions(10, exam, 100, 3));
    }

    void cleanup()
    {
        // A fresh environment per case keeps attempts, answers and stored orders from carrying
        // over between cases.
        m_environment.reset();
        TimeSource::setInstance(nullptr);
    }

    void readsExamQuestionsAndName()
    {
        // Question 99 has the type ' Theory ' with spaces and a capital letter, yet is still read
        // as theory; question 98 belongs to first_ca and is left out of both lists.
        m_environment->execute(
            QStringLiteral("INSERT INTO questions (id, exam_id, assessment_type, question_type) VALUES "
                           "(99, 10, 'exam', ' Theory '), (98, 10, 'first_ca', 'theory');"
                           "UPDATE students SET full_name = '' WHERE user_id = 102;"));
        const auto found = LocalDB::getExam(10, 1);
        QVERIFY(found);
        QCOMPARE(found->keys(),
            QStringList({ "id", "start_date", "duration_minutes", "assessment_type", "subject_id", "class_id",
                "subject_name", "class_name" }));
        QCOMPARE(found->value(QStringLiteral("subject_name")).toString(), QStringLiteral("Mathematics"));
        // Asking for exam 10 with 2 as the second argument finds nothing.
        QVERIFY(!LocalDB::getExam(10, 2));

        QList<qint64> ids;
        for (const RowMap &row : LocalDB::getQuestions(10, exam))
            ids.append(row.value(QStringLiteral("id")).toLongLong());
        // Questions come back in id order, so the added 99 comes first.
        QCOMPARE(ids, QList<qint64>({ 99, 100, 101, 102 }));
        const QList<RowMap> theory = LocalDB::getTheoryQuestions(10, exam);
        QCOMPARE(theory.size(), 1);
        QCOMPARE(theory.first().value(QStringLiteral("id")).toLongLong(), 99);

        QCOMPARE(LocalDB::getStudentName(ada), QStringLiteral("Ada Obi"));
        // Users 105 and 999 get the fallback name Student, but user 102, whose full_name is an
        // empty string, gets an empty QString back.
        QCOMPARE(LocalDB::getStudentName(105), QStringLiteral("Student"));
        QCOMPARE(LocalDB::getStudentName(999), QStringLiteral("Student"));
        QCOMPARE(LocalDB::getStudentName(102), QString());
    }

    void reopeningKeepsTheAttemptAndItsTime()
    {
        // start_time is stored in whole seconds, the clock's milliseconds divided by 1000.
        const AttemptRecord first = LocalDB::getOrCreateAttempt(ada, 10, exam, 1800);
        QVERIFY(!first.submitted);
        QCOMPARE(first.attempt.keys(),
            QStringList({ "id", "user_id", "exam_id", "assessment_type", "start_time", "remaining_time",
                "submitted" }));
        QCOMPARE(
            first.attempt.value(QStringLiteral("start_time")).toLongLong(), m_time.nowMilliseconds() / 1000);
        LocalDB::saveRemainingTime(ada, 10, exam, 1234);

        // Reopening reuses the same row and its saved 1234 seconds; the 600 passed here is ignored
        // because the attempt already exists.
        const AttemptRecord again = LocalDB::getOrCreateAttempt(ada, 10, exam, 600);
        QVERIFY(!again.submitted);
        QCOMPARE(again.attempt.value(QStringLiteral("id")), first.attempt.value(QStringLiteral("id")));
        QCOMPARE(again.attempt.value(QStringLiteral("remaining_time")).toLongLong(), 1234);
        QCOMPARE(
            LocalDB::getDB()->queryOne(QStringLiteral("SELECT COUNT(*) AS n FROM exam_attempts"))->value("n"),
            QVariant(qint64(1)));

        // Negative remaining time is stored as 0.
        LocalDB::saveRemainingTime(ada, 10, exam, -5);
        QCOMPARE(attemptRow().value(QStringLiteral("remaining_time")).toLongLong(), 0);
    }

    void submittedFlagIsReadAsInteger_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("submitted");
        // The flag counts only when it reads as the integer 1: the text '1' qualifies, while 2 and
        // NULL do not. Saving an answer is allowed exactly when the attempt is not submitted.
        QTest::newRow("integer 1") << QStringLiteral("1") << true;
        QTest::newRow("text 1") << QStringLiteral("'1'") << true;
        QTest::newRow("integer 2") << QStringLiteral("2") << false;
        QTest::newRow("null") << QStringLiteral("NULL") << false;
    }
    void submittedFlagIsReadAsInteger()
    {
        QFETCH(QString, stored);
        QFETCH(bool, submitted);
        m_environment->execute(QStringLiteral(
            "INSERT INTO exam_attempts (user_id, exam_id, assessment_type, remaining_time, submitted) "
            "VALUES (101, 10, 'exam', 5, %1)")
                                   .arg(stored));
        QCOMPARE(LocalDB::getOrCreateAttempt(ada, 10, exam, 1800).submitted, submitted);
        QCOMPARE(LocalDB::saveAnswer(ada, 10, exam, 100, QStringLiteral("A")), !submitted);
    }

    void submitOnceThenRefuseAnswersAndTime()
    {
        LocalDB::getOrCreateAttempt(ada, 10, exam, 1800);
        QVERIFY(LocalDB::saveAnswer(ada, 10, exam, 100, QStringLiteral("A")));
        // submitExam must record the clock's current time as text in the form localDateTimeText
        // produces.
        const QString submittedAt = localDateTimeText(m_time.nowMicroseconds());
        QVERIFY(LocalDB::submitExam(ada, 10, exam));
        QCOMPARE(attemptRow().value(QStringLiteral("submitted")).toLongLong(), 1);
        QCOMPARE(attemptRow().value(QStringLiteral("remaining_time")).toLongLong(), 0);
        QCOMPARE(attemptRow().value(QStringLiteral("submitted_at")).toString(), submittedAt);

        // Five seconds later, a second submit is refused and the first timestamp stays in place.
        m_time.advance(5000);
        QVERIFY(!LocalDB::submitExam(ada, 10, exam));
        QCOMPARE(attemptRow().value(QStringLiteral("submitted_at")).toString(), submittedAt);
        // After submission the remaining time stays at 0, and answers are refused both for a
        // question already answered and for a new one.
        LocalDB::saveRemainingTime(ada, 10, exam, 900);
        QCOMPARE(attemptRow().value(QStringLiteral("remaining_time")).toLongLong(), 0);
        QVERIFY(!LocalDB::saveAnswer(ada, 10, exam, 100, QStringLiteral("B")));
        QVERIFY(!LocalDB::saveAnswer(ada, 10, exam, 101, QStringLiteral("B")));
        QCOMPARE(LocalDB::getSavedAnswers(ada, 10, exam),
            (QMap<qint64, QString> { { 100, QStringLiteral("A") } }));
        QVERIFY(LocalDB::getOrCreateAttempt(ada, 10, exam, 1800).submitted);
        // Exam 11 has no attempt, so there is nothing to submit.
        QVERIFY(!LocalDB::submitExam(ada, 11, exam));
    }

    void answerIsReplacedInOneDurableRow()
    {
        // No attempt row yet: the save still goes ahead.
        QVERIFY(LocalDB::saveAnswer(ada, 10, exam, 100, QStringLiteral("A")));
        const QString firstAt = localDateTimeText(m_time.nowMicroseconds());
        m_time.advance(1500);
        // The later save overwrites the first in place, leaving one row with option B, a later
        // submitted_at, and student_id 1 looked up from user 101.
        QVERIFY(LocalDB::saveAnswer(ada, 10, exam, 100, QStringLiteral("B")));

        const QList<RowMap> rows = answerRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("selected_option")).toString(), QStringLiteral("B"));
        QCOMPARE(rows.first().value(QStringLiteral("student_id")).toLongLong(), 1);
        QVERIFY(rows.first().value(QStringLiteral("submitted_at")).toString() > firstAt);

        // Committed before the call returned: another connection sees it, in a journal
        // mode that syncs every commit.
        const auto other = Database::open(m_environment->databasePath());
        QCOMPARE(other->query(QStringLiteral("SELECT selected_option FROM exam_answers")).size(), 1);
        QCOMPARE(LocalDB::getDB()
                     ->queryOne(QStringLiteral("PRAGMA journal_mode"))
                     ->entries()
                     .first()
                     .second.toString(),
            QStringLiteral("delete"));
        // A synchronous value of 2 is SQLite's FULL level.
        QCOMPARE(LocalDB::getDB()
                     ->queryOne(QStringLiteral("PRAGMA synchronous"))
                     ->entries()
                     .first()
                     .second.toLongLong(),
            2);

        // A save by user 999 is refused and adds no row.
        QVERIFY(!LocalDB::saveAnswer(999, 10, exam, 100, QStringLiteral("C")));
        QCOMPARE(answerRows().size(), 1);
    }

    void savedAnswersSkipEmptyOptions()
    {
        m_environment->execute(QStringLiteral(
            "INSERT INTO exam_answers (user_id, student_id, exam_id, question_id, selected_option, "
            "assessment_type) VALUES (101, 1, 10, 100, NULL, 'exam'), (101, 1, 10, 101, '', 'exam'), "
            "(101, 1, 10, '102', ' ', 'exam'), (101, 1, 10, 103, 'A', 'first_ca'), "
            "(555, 1, 10, 104, 'A', 'exam')"));
        // NULL and empty options are skipped and a lone space is kept untrimmed. The text question
        // id '102' is read as 102, and rows of another assessment type or another user are left
        // out.
        QCOMPARE(LocalDB::getSavedAnswers(ada, 10, exam),
            (QMap<qint64, QString> { { 102, QStringLiteral(" ") } }));
    }

    void questionOrder_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QList<qint64>>("questions");
        QTest::addColumn<bool>("reused");
        // A stored order is reused only when its entries, read as integers, give exactly the
        // current question ids; otherwise a new order of those ids is drawn and stored.
        QTest::newRow("same set in another order")
            << QStringList { "3", "1", "2" } << QList<qint64> { 1, 2, 3 } << true;
        QTest::newRow("question added")
            << QStringList { "3", "1", "2" } << QList<qint64> { 1, 2, 3, 4 } << false;
        QTest::newRow("question replaced")
            << QStringList { "3", "1", "2" } << QList<qint64> { 1, 2, 5 } << false;
        QTest::newRow("entry not a number")
            << QStringList { "3", "x", "2" } << QList<qint64> { 1, 2, 3 } << false;
        // The unreadable entry x reads as 0, so it still matches when a question with id 0 exists.
        QTest::newRow("entry not a number, question 0")
            << QStringList { "x", "1", "2" } << QList<qint64> { 0, 1, 2 } << true;
        QTest::newRow("nothing stored") << QStringList() << QList<qint64> { 7, 8 } << false;
    }
    void questionOrder()
    {
        QFETCH(QStringList, stored);
        QFETCH(QList<qint64>, questions);
        QFETCH(bool, reused);
        PreferenceStore &store = PreferenceStore::instance();
        if (!stored.isEmpty())
            store.setStringList(orderKey(), stored);

        const QList<qint64> order = LocalDB::getQuestionOrder(ada, 10, exam, questionRows(questions));
        if (reused) {
            QList<qint64> expected;
            for (const QString &entry : stored)
                expected.append(entry == QLatin1String("x") ? 0 : entry.toLongLong());
            QCOMPARE(order, expected);
            QCOMPARE(store.getStringList(orderKey()), stored);
        } else {
            // A new order must be a permutation of the questions, saved as decimal strings and
            // returned unchanged by the next call.
            QList<qint64> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(sorted, questions);
            QStringList texts;
            for (const qint64 id : order)
                texts.append(QString::number(id));
            QCOMPARE(store.getStringList(orderKey()), texts);
            QCOMPARE(LocalDB::getQuestionOrder(ada, 10, exam, questionRows(questions)), order);
        }
        // Clearing removes the key entirely, not just its contents.
        LocalDB::clearQuestionOrder(ada, 10, exam);
        QVERIFY(!store.contains(orderKey()));
    }

    void emptyQuestionListStoresEmptyOrder()
    {
        // An empty question list gives an empty order, and the stored list reads back empty.
        QVERIFY(LocalDB::getQuestionOrder(ada, 10, exam, {}).isEmpty());
        QCOMPARE(PreferenceStore::instance().getStringList(orderKey()), QStringList());
    }

    void everyOrderCanBeDrawn()
    {
        // Four questions have 24 orders; 300 fresh draws miss one with a chance below 1e-6.
        QSet<QList<qint64>> seen;
        // Clearing after each draw forces a fresh shuffle, and the loop stops early once all 24
        // orders have appeared.
        for (int draw = 0; draw < 300 && seen.size() < 24; ++draw) {
            seen.insert(LocalDB::getQuestionOrder(ada, 10, exam, questionRows({ 1, 2, 3, 4 })));
            LocalDB::clearQuestionOrder(ada, 10, exam);
        }
        QCOMPARE(seen.size(), 24);
    }
};

QTEST_GUILESS_MAIN(TestExamStore)
#include "tst_examstore.moc"
