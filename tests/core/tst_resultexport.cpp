/*
 * Tests ResultExportService against the exam_school.sql fixture plus rows built by ExamRows.
 * getAllStudentResults returns one ScoreRecord per student and subject, holding correct-answer
 * counts and marks for each assessment kind. getExportFilters returns the sorted lists that export
 * filters are chosen from. describe turns records into student/subject labels, and recordOf picks
 * out one record, ending the run with qFatal when the pair is missing. One case shows the export
 * counting answers differently from ResultService.
 */
#include "ExamRows.h"
#include "ResultExportService.h"
#include "ResultService.h"
#include "TestDatabase.h"

#include <QTest>

namespace {
const QString firstCa = QStringLiteral("first_ca");
const QString exam = QStringLiteral("exam");

// Labels are joined with a slash, so a record without a subject name reads as "Name/".
QStringList describe(const QList<ScoreRecord> &records)
{
    QStringList lines;
    for (const ScoreRecord &record : records)
        lines.append(record.studentName + QLatin1Char('/') + record.subjectName);
    return lines;
}

const ScoreRecord &recordOf(const QList<ScoreRecord> &records, const QString &student, const QString &subject)
{
    for (const ScoreRecord &record : records) {
        if (record.studentName == student && record.subjectName == subject)
            return record;
    }
    // qFatal ends the process, so control never leaves the function without a reference to return.
    qFatal("no record %s/%s", qPrintable(student), qPrintable(subject));
}
} // namespace

class TestResultExport : public QObject
{
    Q_OBJECT

private slots:
    void marksAreCappedCounts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("correct");
        QTest::addColumn<double>("mark");
        // Each mark is the correct count capped per kind: 18 first CA answers give 15, 7 second CA
        // answers stay 7, and 75 exam answers give 70.
        QTest::newRow("18 first CA") << firstCa << 18 << 15.0;
        QTest::newRow("none") << firstCa << 0 << 0.0;
        QTest::newRow("7 second CA") << QStringLiteral("second_ca") << 7 << 7.0;
        QTest::newRow("75 exam") << exam << 75 << 70.0;
    }
    void marksAreCappedCounts()
    {
        QFETCH(QString, kind);
        QFETCH(int, correct);
        QFETCH(double, mark);
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("exam_school.sql"));
        // Only one kind gets questions and answers, so the other two kinds stay at zero.
        environment.execute(ExamRows::exam(10, 1, kind) + ExamRows::questions(10, kind, 100, 80)
            + ExamRows::answers(101, 1, 10, kind, 100, 80, correct));

        const QList<ScoreRecord> records = ResultExportService::getAllStudentResults(1, 1, 2, 1);
        const ScoreRecord &record
            = recordOf(records, QStringLiteral("Ada Obi"), QStringLiteral("Mathematics"));
        // The three counts are summed because the kind under test varies per row; the other two
        // are zero.
        const qint64 counted = record.firstCaCorrect + record.secondCaCorrect + record.examCorrect;
        QCOMPARE(counted, qint64(correct));
        QCOMPARE(record.firstCa + record.secondCa + record.exam, mark);
        // total equals the one capped mark, since no other kind scored.
        QCOMPARE(record.total, mark);
    }

    void studentsSubjectsAndNames()
    {
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("exam_school.sql"));
        environment.execute(QStringLiteral("INSERT INTO subject_departments VALUES (0, 1), (9, 1);"));

        // Ada and Bola are active with a department; Chi has none and Dayo is inactive.
        // Subject 9 is not in subjects: a record without a name; subject 0 is skipped.
        const QList<ScoreRecord> all = ResultExportService::getAllStudentResults(1, std::nullopt, 1, 2);
        // Records are ordered by student, then subject name, and the nameless subject 9 comes
        // first with an empty name.
        QCOMPARE(describe(all),
            QStringList({ "Ada Obi/", "Ada Obi/Biology", "Ada Obi/English", "Ada Obi/Mathematics",
                "Bola Ade/English", "Bola Ade/Literature" }));
        // The ordering puts Bola last, and these checks pin the department, class, session and
        // term names carried on each record.
        const ScoreRecord &bola = all.last();
        QCOMPARE(bola.departmentId, 2);
        QCOMPARE(bola.departmentName, QStringLiteral("Arts"));
        QCOMPARE(bola.className, QStringLiteral("JSS 1"));
        QCOMPARE(bola.sessionName, QStringLiteral("2023/2024"));
        QCOMPARE(bola.termName, QStringLiteral("Second Term"));
        // fullName carries the same text as studentName.
        QCOMPARE(bola.fullName, bola.studentName);
        QCOMPARE(bola.total, 0.0);

        // A second argument of 1 drops Bola, whose department is 2.
        QCOMPARE(describe(ResultExportService::getAllStudentResults(1, 1, 1, 2)),
            QStringList({ "Ada Obi/", "Ada Obi/Biology", "Ada Obi/English", "Ada Obi/Mathematics" }));
        // A second argument of 0 returns the same records as passing none.
        QCOMPARE(ResultExportService::getAllStudentResults(1, 0, 1, 2).size(), all.size());
        // A missing first argument, a zero third argument or a missing fourth argument yields no
        // records at all.
        QVERIFY(ResultExportService::getAllStudentResults(std::nullopt, 1, 1, 2).isEmpty());
        QVERIFY(ResultExportService::getAllStudentResults(1, 1, 0, 2).isEmpty());
        QVERIFY(ResultExportService::getAllStudentResults(1, 1, 1, std::nullopt).isEmpty());
    }

    // The result sheet and the export count answers differently: the sheet trims and
    // ignores case and needs the user id too; the export compares exactly and matches the
    // student id alone.
    void answerMatchingDiffersFromResultSheet()
    {
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("exam_school.sql"));
        environment.execute(ExamRows::exam(10, 1, exam) + ExamRows::exam(11, 1, exam, 1, 2)
            + ExamRows::exam(12, 1, firstCa)
            + QStringLiteral("UPDATE exam_subjects SET session_id = 1 WHERE id = 12;")
            + ExamRows::questions(10, exam, 100, 1)
            + ExamRows::questions(10, exam, 101, 1, QStringLiteral("b "))
            + ExamRows::questions(10, exam, 102, 1, QStringLiteral("B."))
            + ExamRows::questions(10, exam, 103, 2) + ExamRows::questions(11, exam, 110, 1)
            + ExamRows::questions(12, firstCa, 120, 1) + ExamRows::answers(101, 1, 10, exam, 100, 3, 3)
            + ExamRows::answers(555, 1, 10, exam, 103, 1, 1)
            + QStringLiteral(
                "INSERT INTO exam_answers (user_id, student_id, exam_id, question_id, selected_option, "
                "assessment_type) VALUES (101, 1, 10, 104, ' b', 'exam');")
            + ExamRows::answers(101, 1, 11, exam, 110, 1, 1)
            + ExamRows::answers(101, 1, 12, firstCa, 120, 1, 1));

        const auto sheet = ResultService::getStudentResults(1);
        QVERIFY(sheet);
        const SubjectResult &mathematics = sheet->subjects.last();
        QCOMPARE(mathematics.name, QStringLiteral("Mathematics"));
        QCOMPARE(mathematics.examQuestions, 5);
        // The sheet counts 3 of 5 exam answers, while the export further down counts 2.
        QCOMPARE(mathematics.examCorrect, 3); // 100, 101 ("b "), 104 (" b")
        QCOMPARE(mathematics.firstCaCorrect, 1); // an examination of an earlier session counts

        const QList<ScoreRecord> records = ResultExportService::getAllStudentResults(1, 1, 2, 1);
        const ScoreRecord &record
            = recordOf(records, QStringLiteral("Ada Obi"), QStringLiteral("Mathematics"));
        QCOMPARE(record.examCorrect, 2); // 100, and 103 answered under another user id
        QCOMPARE(record.firstCaCorrect, 1);
        // 3.0 is the capped exam mark of 2 plus the first CA mark of 1.
        QCOMPARE(record.total, 3.0);
    }

    void filterListsAreOrdered()
    {
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("exam_school.sql"));
        environment.execute(QStringLiteral("INSERT INTO classes VALUES (3, 'Basic 1');"));
        const ExportFilters filters = ResultExportService::getExportFilters();
        // textOf turns each value into text, so numeric session ids compare as strings.
        auto column = [](const QList<RowMap> &rows, const char *name) {
            QStringList values;
            for (const RowMap &row : rows)
                values.append(textOf(row.value(QLatin1String(name))));
            return values;
        };
        // Classes, terms and departments come back by name, and sessions by id in descending
        // order.
        QCOMPARE(column(filters.classes, "class_name"), QStringList({ "Basic 1", "JSS 1", "JSS 2" }));
        QCOMPARE(column(filters.sessions, "session_id"), QStringList({ "2", "1" }));
        QCOMPARE(column(filters.terms, "term_name"), QStringList({ "First Term", "Second Term" }));
        QCOMPARE(column(filters.departments, "dept_name"), QStringList({ "Arts", "Commercial", "Science" }));
        // Each filter row holds only its id and name columns, in that order.
        QCOMPARE(filters.classes.first().keys(), QStringList({ "class_id", "class_name" }));
    }
};

QTEST_GUILESS_MAIN(TestResultExport)
#include "tst_resultexport.moc"
