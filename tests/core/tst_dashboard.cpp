/*
 * Checks LocalDB::getStudentDashboard and LocalDB::isResultsDisplayAllowed against the exam_school
 * fixture, changing one table per case. The fee cases vary the student_fees rows and compare every
 * derived amount and the exam eligibility flag. The examination cases add exams and attempts, then
 * check which ones appear, their order, their status, and the key order of both the rows and the
 * JSON. Other cases cover the assessment type fallback, absent students or settings, and a
 * DatabaseError thrown when the exam query cannot run.
 */
#include "Error.h"
#include "ExamRows.h"
#include "LocalDB.h"
#include "TestDatabase.h"

#include <QTest>

class TestDashboard : public QObject
{
    Q_OBJECT

private slots:
    void feesAndEligibility_data()
    {
        QTest::addColumn<QString>("fees");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("owed");
        QTest::addColumn<bool>("eligible");
        // Only rows of the form (1, 2, 1, ...) count: the fourth value sums into the base fee and
        // the fifth into the amount paid. Eligibility needs the amount paid to reach a third of
        // the base, so 100 of 300 passes and 99.99 does not.
        QTest::newRow("a third paid")
            << QStringLiteral("(1, 2, 1, 100, 50), (1, 2, 1, 200, 50)") << 300.0 << 100.0 << 200.0 << true;
        QTest::newRow("just below a third") << QStringLiteral("(1, 2, 1, 100, 50), (1, 2, 1, 200, 49.99)")
                                            << 300.0 << 99.99 << 200.01 << false;
        // Paying 150 against 100 leaves the amount owed at 0, never negative.
        QTest::newRow("paid above total")
            << QStringLiteral("(1, 2, 1, '100', '150')") << 100.0 << 150.0 << 0.0 << true;
        QTest::newRow("thousands separator reads as 0")
            << QStringLiteral("(1, 2, 1, '1,000', ' 20 ')") << 0.0 << 20.0 << 0.0 << true;
        // Each ignored row differs from the counted form in exactly one of its first three values.
        QTest::newRow("other term and student ignored")
            << QStringLiteral("(1, 2, 2, 500, 0), (2, 2, 1, 500, 0), (1, 1, 1, 500, 0)") << 0.0 << 0.0 << 0.0
            << true;
        // With the table dropped every amount is 0, and 0 paid still reaches a third of 0, so the
        // student stays eligible.
        QTest::newRow("no fee table") << QString() << 0.0 << 0.0 << 0.0 << true;
    }
    void feesAndEligibility()
    {
        QFETCH(QString, fees);
        QFETCH(double, base);
        QFETCH(double, paid);
        QFETCH(double, owed);
        QFETCH(bool, eligible);
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("exam_school.sql"));
        // An empty fees cell means drop the table rather than insert nothing.
        environment.execute(fees.isEmpty() ? QStringLiteral("DROP TABLE student_fees")
                                           : QStringLiteral("INSERT INTO student_fees VALUES ") + fees);

        const auto record = LocalDB::getStudentDashboard(1);
        QVERIFY(record);
        QCOMPARE(record->baseFee, base);
        QCOMPARE(record->extraFees, 0.0);
        QCOMPARE(record->totalFees, base);
        QCOMPARE(record->totalPaid, paid);
        QCOMPARE(record->amountOwed, owed);
        // Extra fees are 0 in every row, so the total equals the base and both the half and the
        // third are taken from it.
        QCOMPARE(record->halfTotalFee, base / 2);
        QCOMPARE(record->oneThirdBase, base / 3);
        QCOMPARE(record->canTakeExam, eligible);
    }

    void examinationsWithAttemptStatus()
    {
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("exam_school.sql"));
        environment.execute(
            ExamRows::exam(10, 1, QStringLiteral("exam"), 1, 1, QStringLiteral("2024-10-03 09:00:00"))
            + ExamRows::exam(11, 2, QStringLiteral("exam"), 1, 1, QStringLiteral("2024-10-01 09:00:00"))
            + ExamRows::exam(12, 3, QStringLiteral("exam"), 1, 1, QStringLiteral("2024-10-02 09:00:00"))
            // Not shown: another term, another class, another assessment, a subject of another department.
            + ExamRows::exam(13, 1, QStringLiteral("exam"), 1, 2)
            + ExamRows::exam(14, 1, QStringLiteral("exam"), 2, 1)
            + ExamRows::exam(15, 1, QStringLiteral("first_ca"))
            + ExamRows::exam(16, 4, QStringLiteral("exam"))
            + QStringLiteral(
                "UPDATE exam_subjects SET session_id = 1 WHERE id = 12;"
                "INSERT INTO exam_attempts (user_id, exam_id, assessment_type, submitted) VALUES "
                "(101, 11, 'exam', '1'), (101, 12, 'exam', NULL), (102, 10, 'exam', 1);"));

        const auto record = LocalDB::getStudentDashboard(1);
        QVERIFY(record);
        QStringList shown;
        for (const RowMap &exam : record->exams)
            shown.append(exam.value(QStringLiteral("id")).toString() + QLatin1Char(':')
                + exam.value(QStringLiteral("attempt_status")).toString());
        // Student 1's attempts belong to user 101. Exam 11 has submitted stored as the text '1',
        // which counts as submitted; exam 12 has an attempt with NULL, which means resume; exam
        // 10's only attempt is user 102's, so it stays available. The listing follows start_date,
        // hence 11, 12, 10.
        QCOMPARE(shown, QStringList({ "11:submitted", "12:resume", "10:available" }));
        // The key order of each exam row is fixed, with attempt_status appended last.
        QCOMPARE(record->exams.first().keys(),
            QStringList({ "id", "start_date", "duration_minutes", "assessment_type", "subject_id", "class_id",
                "term_id", "subject_name", "class_name", "attempt_status" }));

        QCOMPARE(record->settings.sessionName,
            QStringLiteral("2024/2025")); // from `name`, session_name being null
        QCOMPARE(record->settings.termName, QStringLiteral("First Term"));
        QCOMPARE(record->student.value(QStringLiteral("dept_name")).toString(), QStringLiteral("Science"));

        QStringList keys;
        // toJson yields an OrderedJson whose items must come out in exactly this order.
        const OrderedJson json = record->toJson();
        for (const auto &item : json.items())
            keys.append(QString::fromStdString(item.key()));
        QCOMPARE(keys,
            QStringList({ "student", "settings", "base_fee", "extra_fees", "total_fees", "total_paid",
                "amount_owed", "half_total_fee", "one_third_base", "can_take_exam", "exams" }));
    }

    void assessmentTypeFallsBackToExam_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("used");
        // A stored value is used only when it matches exactly; a different case, a leading space,
        // an unlisted type or NULL falls back to exam.
        QTest::newRow("first_ca") << QStringLiteral("'first_ca'") << QStringLiteral("first_ca");
        QTest::newRow("third_ca") << QStringLiteral("'third_ca'") << QStringLiteral("exam");
        QTest::newRow("capitalised") << QStringLiteral("'Exam'") << QStringLiteral("exam");
        QTest::newRow("padded") << QStringLiteral("' second_ca'") << QStringLiteral("exam");
        QTest::newRow("null") << QStringLiteral("NULL") << QStringLiteral("exam");
    }
    void assessmentTypeFallsBackToExam()
    {
        QFETCH(QString, stored);
        QFETCH(QString, used);
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("exam_school.sql"));
        environment.execute(QStringLiteral("UPDATE settings SET active_assessment_type = %1;").arg(stored)
            + ExamRows::exam(10, 1, QStringLiteral("first_ca"))
            + ExamRows::exam(11, 1, QStringLiteral("exam")));
        const auto record = LocalDB::getStudentDashboard(1);
        QVERIFY(record);
        QCOMPARE(record->settings.assessmentType, used);
        // Exams are filtered by the chosen type, so exactly one of the two seeded exams appears.
        QCOMPARE(record->exams.size(), 1);
        QCOMPARE(record->exams.first().value(QStringLiteral("assessment_type")).toString(), used);
    }

    void missingRowsAndFailures()
    {
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("exam_school.sql"));
        // An unknown student yields an empty result rather than an exception.
        QVERIFY(!LocalDB::getStudentDashboard(999));
        // A department without subjects: no examination query, so a missing table goes unnoticed.
        environment.execute(QStringLiteral("DROP TABLE exam_subjects"));
        const auto commercial = LocalDB::getStudentDashboard(5);
        QVERIFY(commercial);
        QVERIFY(commercial->exams.isEmpty());
        // Student 1's department has subjects, so the query reaches the dropped table and throws
        // DatabaseError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, LocalDB::getStudentDashboard(1));
        environment.execute(QStringLiteral("DELETE FROM settings"));
        // Without a settings row the dashboard is empty, even for a known student.
        QVERIFY(!LocalDB::getStudentDashboard(1));
    }

    void resultsDisplay_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("allowed");
        // Display is allowed only when the row whose first value is 1 holds the integer 1 or the
        // text '1'; the real 1.0, the text '0', NULL, or only a row with another first value all
        // deny it.
        QTest::newRow("integer 1") << QStringLiteral("(1, 1)") << true;
        QTest::newRow("text 1") << QStringLiteral("(1, '1')") << true;
        QTest::newRow("real 1.0") << QStringLiteral("(1, 1.0)") << false;
        QTest::newRow("text 0") << QStringLiteral("(1, '0')") << false;
        QTest::newRow("null") << QStringLiteral("(1, NULL)") << false;
        QTest::newRow("only another row") << QStringLiteral("(2, 1)") << false;
    }
    void resultsDisplay()
    {
        QFETCH(QString, rows);
        QFETCH(bool, allowed);
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("exam_school.sql"));
        environment.execute(
            QStringLiteral("DELETE FROM exam_settings; INSERT INTO exam_settings VALUES ") + rows);
        QCOMPARE(LocalDB::isResultsDisplayAllowed(), allowed);
    }
};

QTEST_GUILESS_MAIN(TestDashboard)
#include "tst_dashboard.moc"
