/*
 * Tests ResultService::getStudentResults and ResultService::round, along with fixedDecimalText,
 * against the exam_school.sql fixture plus ExamRows inserts. The rounding cases pin
 * half-away-from-zero rounding of the exact binary value, so a value stored just below a half
 * rounds down. The subject cases follow one assessment kind at a time through its correct count,
 * scaled score, percent and sheet totals. totalsOverSubjects combines two subjects and checks the
 * key order of toJson, and missingPieces covers a missing student, settings or department.
 * subjectNamed finds a subject by name and ends the run with qFatal if it is absent.
 */
#include "ExamRows.h"
#include "FixedDecimalText.h"
#include "ResultService.h"
#include "TestDatabase.h"

#include <QTest>

namespace {
const QString firstCa = QStringLiteral("first_ca");
const QString secondCa = QStringLiteral("second_ca");
const QString exam = QStringLiteral("exam");

const SubjectResult &subjectNamed(const StudentResult &result, const QString &name)
{
    for (const SubjectResult &subject : result.subjects) {
        if (subject.name == name)
            return subject;
    }
    qFatal("no subject %s", qPrintable(name));
}
} // namespace

class TestResultService : public QObject
{
    Q_OBJECT

private slots:
    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("exact half rounds up") << 0.125 << 2 << QStringLiteral("0.13");
        // The double nearest 1.005 lies just below it, so rounding gives 1.00; 0.005 lies just
        // above and gives 0.01.
        QTest::newRow("binary just below half") << 1.005 << 2 << QStringLiteral("1.00");
        QTest::newRow("2.675 lies below") << 2.675 << 2 << QStringLiteral("2.67");
        QTest::newRow("0.005 lies above") << 0.005 << 2 << QStringLiteral("0.01");
        // The half goes away from zero, so -0.125 becomes -0.13, not -0.12.
        QTest::newRow("negative half away from zero") << -0.125 << 2 << QStringLiteral("-0.13");
        // 7 / 9 × 15 = 11.666…, which rounds to 11.67.
        QTest::newRow("seven ninths of 15") << 7.0 / 9.0 * 15.0 << 2 << QStringLiteral("11.67");
        QTest::newRow("two thirds") << 2.0 / 3.0 * 100.0 << 2 << QStringLiteral("66.67");
        QTest::newRow("whole") << 70.0 << 2 << QStringLiteral("70.00");
        QTest::newRow("zero") << 0.0 << 2 << QStringLiteral("0.00");
        QTest::newRow("tiny") << 1e-300 << 2 << QStringLiteral("0.00");
        // With about eight integer digits the half is still held exactly and rounds up.
        QTest::newRow("large exact half") << 12345678.125 << 2 << QStringLiteral("12345678.13");
        QTest::newRow("one decimal, half") << 0.25 << 1 << QStringLiteral("0.3");
        // (37 + 52.5 + 60) / 3 = 149.5 / 3 = 49.833…, so one decimal gives 49.8.
        QTest::newRow("one decimal, average") << (37.0 + 52.5 + 60.0) / 3.0 << 1 << QStringLiteral("49.8");
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(fixedDecimalText(value, decimals), text);
        // round is only checked for two decimals, where it must equal the printed text read back
        // as a double.
        if (decimals == 2)
            QCOMPARE(ResultService::round(value), text.toDouble());
    }

    void subjectScores_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("correct");
        QTest::addColumn<double>("score");
        QTest::addColumn<double>("percent");
        // The exam scales to 70, so 13 of 20 gives 45.5 and 65 percent; both CAs scale to 15, so 7
        // of 9 gives 11.67 and 77.78 percent.
        QTest::newRow("13 of 20 exam") << exam << 20 << 13 << 45.5 << 65.0;
        QTest::newRow("20 of 20 exam") << exam << 20 << 20 << 70.0 << 100.0;
        QTest::newRow("1 of 3 first CA") << firstCa << 3 << 1 << 5.0 << 33.33;
        QTest::newRow("2 of 3 first CA") << firstCa << 3 << 2 << 10.0 << 66.67;
        QTest::newRow("7 of 9 second CA") << secondCa << 9 << 7 << 11.67 << 77.78;
        QTest::newRow("none correct") << exam << 20 << 0 << 0.0 << 0.0;
    }
    void subjectScores()
    {
        QFETCH(QString, kind);
        QFETCH(int, questions);
        QFETCH(int, correct);
        QFETCH(double, score);
        QFETCH(double, percent);
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("exam_school.sql"));
        environment.execute(ExamRows::exam(10, 1, kind) + ExamRows::questions(10, kind, 100, questions)
            + ExamRows::answers(101, 1, 10, kind, 100, questions, correct));

        const auto result = ResultService::getStudentResults(1);
        QVERIFY(result);
        const SubjectResult &subject = subjectNamed(*result, QStringLiteral("Mathematics"));
        // Member pointers select the fields for the kind under test, so one body checks all three
        // kinds.
        const qint64 SubjectResult::*correctField = kind == exam ? &SubjectResult::examCorrect
            : kind == firstCa                                    ? &SubjectResult::firstCaCorrect
                                                                 : &SubjectResult::secondCaCorrect;
        const double SubjectResult::*scoreField = kind == exam ? &SubjectResult::examScore
            : kind == firstCa                                  ? &SubjectResult::firstCaScore
                                                               : &SubjectResult::secondCaScore;
        const double SubjectResult::*percentField = kind == exam ? &SubjectResult::examPercent
            : kind == firstCa                                    ? &SubjectResult::firstCaPercent
                                                                 : &SubjectResult::secondCaPercent;
        QCOMPARE(subject.*correctField, qint64(correct));
        QCOMPARE(subject.*scoreField, score);
        QCOMPARE(subject.*percentField, percent);
        // With one subject and one kind scored, the subject total and its overall percent both
        // equal the score.
        QCOMPARE(subject.totalScore, score);
        QCOMPARE(subject.overallPercent, score);
        QCOMPARE(
            subject.firstCaQuestions + subject.secondCaQuestions + subject.examQuestions, qint64(questions));
        // The sheet totals equal the single subject's figures, since no other subject has
        // questions.
        QCOMPARE(result->totalQuestions, qint64(questions));
        QCOMPARE(result->totalCorrect, qint64(correct));
        QCOMPARE(result->totalScore, score);
        // The sheet's overall percent is the total score divided by 3 and then rounded, for
        // example 45.5 / 3 = 15.17. Student 1 has three subjects here.
        QCOMPARE(result->overallPercent, ResultService::round(score / 3.0));
        const double StudentResult::*sheetPercent = kind == exam ? &StudentResult::examPercent
            : kind == firstCa                                    ? &StudentResult::firstCaPercent
                                                                 : &StudentResult::secondCaPercent;
        // The sheet-level percent for the kind equals that of the one subject.
        QCOMPARE((*result).*sheetPercent, percent);
    }

    void totalsOverSubjects()
    {
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("exam_school.sql"));
        environment.execute(ExamRows::exam(10, 1, exam) + ExamRows::questions(10, exam, 100, 20)
            + ExamRows::answers(101, 1, 10, exam, 100, 20, 13) + ExamRows::exam(11, 2, firstCa)
            + ExamRows::questions(11, firstCa, 200, 3)
            + ExamRows::answers(101, 1, 11, firstCa, 200, 3, 2)
            // Listed twice for the department: still one subject.
            + QStringLiteral("INSERT INTO subject_departments VALUES (1, 1);"));

        const auto result = ResultService::getStudentResults(1);
        QVERIFY(result);
        QStringList names;
        for (const SubjectResult &subject : result->subjects)
            names.append(subject.name);
        // Subjects are sorted by name, and the duplicate department link adds no second
        // Mathematics.
        QCOMPARE(names, QStringList({ "Biology", "English", "Mathematics" }));
        QCOMPARE(result->schoolName, QStringLiteral("Kestrova College"));
        QCOMPARE(result->sessionName, QString()); // session_name is null; its other name is not read here
        QCOMPARE(result->termName, QStringLiteral("First Term"));
        QCOMPARE(result->departmentName, QStringLiteral("Science"));
        QCOMPARE(result->className, QStringLiteral("JSS 1"));
        QCOMPARE(result->student.size(), 8);
        // 23 = 20 + 3 questions, 15 = 13 + 2 correct, 55.5 = 45.5 + 10, and 55.5 / 3 = 18.5
        // overall.
        QCOMPARE(result->totalQuestions, 23);
        QCOMPARE(result->totalCorrect, 15);
        QCOMPARE(result->totalScore, 55.5);
        QCOMPARE(result->overallPercent, 18.5);
        QCOMPARE(result->firstCaTotal, 3);
        QCOMPARE(result->firstCaScore, 10.0);
        QCOMPARE(result->firstCaPercent, 66.67);
        QCOMPARE(result->secondCaPercent, 0.0);
        QCOMPARE(result->examTotal, 20);
        QCOMPARE(result->examScore, 45.5);

        QStringList keys;
        // OrderedJson keeps insertion order, so this list pins the exact key order of the
        // serialised sheet.
        const OrderedJson json = result->toJson();
        for (const auto &item : json.items())
            keys.append(QString::fromStdString(item.key()));
        QCOMPARE(keys,
            QStringList({ "school_name", "session_name", "term_name", "current_session_id", "current_term_id",
                "student", "student_id", "user_id", "student_name", "registration_number", "class_id",
                "class_name", "department_id", "department_name", "subjects", "total_questions",
                "total_correct", "total_score", "overall_percent", "first_ca_total", "first_ca_score",
                "first_ca_percent", "second_ca_total", "second_ca_score", "second_ca_percent", "exam_total",
                "exam_score", "exam_percent" }));
    }

    void missingPieces_data()
    {
        QTest::addColumn<qint64>("studentId");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("department");
        // An unknown student and an emptied settings table both yield no sheet at all.
        QTest::newRow("no student") << qint64(999) << QString() << false << QString();
        QTest::newRow("no settings") << qint64(1) << QStringLiteral("DELETE FROM settings") << false
                                     << QString();
        // The department name falls back to Not Assigned when the student has none or its name is
        // null.
        QTest::newRow("no department") << qint64(3) << QString() << true << QStringLiteral("Not Assigned");
        QTest::newRow("department without subjects")
            << qint64(5) << QString() << true << QStringLiteral("Commercial");
        QTest::newRow("department without name")
            << qint64(5) << QStringLiteral("UPDATE departments SET dept_name = NULL") << true
            << QStringLiteral("Not Assigned");
    }
    void missingPieces()
    {
        QFETCH(qint64, studentId);
        QFETCH(QString, sql);
        QFETCH(bool, found);
        QFETCH(QString, department);
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("exam_school.sql"));
        // An exam with four questions exists for every row, yet each sheet found must list no
        // subjects and zero totals.
        environment.execute(ExamRows::exam(10, 1, exam) + ExamRows::questions(10, exam, 100, 4));
        if (!sql.isEmpty())
            environment.execute(sql);
        const auto result = ResultService::getStudentResults(studentId);
        QCOMPARE(bool(result), found);
        if (!result)
            return;
        QCOMPARE(result->departmentName, department);
        QVERIFY(result->subjects.isEmpty());
        QCOMPARE(result->totalQuestions, 0);
        QCOMPARE(result->totalScore, 0.0);
        QCOMPARE(result->overallPercent, 0.0);
    }
};

QTEST_GUILESS_MAIN(TestResultService)
#include "tst_resultservice.moc"
