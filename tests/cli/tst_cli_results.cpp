/*
 * Exercises the dashboard, results and export commands of the command-line program in a child
 * process, given both a data directory and a documents directory from TestEnvironment. loadSchool
 * seeds every case with one exam, its questions, a student's answers and two fee rows, so the
 * printed figures are fixed. Output is checked partly as raw text, which pins number formatting
 * and key order, and partly by parsing the JSON. Failures are expected as exit code 1 with a
 * message on stderr and nothing on stdout, and malformed arguments as exit code 2.
 */
#include "ExamRows.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

class TestCliResults : public QObject
{
    Q_OBJECT

    struct Run
    {
        int exitCode;
        QByteArray out;
        QByteArray err;
    };

    // Same runner as the login cases, plus --documents-dir so export writes inside the disposable
    // environment.
    Run cli(const TestEnvironment &environment, const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral(KESTROVA_CLI),
            QStringList { QStringLiteral("--data-dir"), environment.dataDir(),
                QStringLiteral("--documents-dir"), environment.documentsDir() }
                + arguments);
        process.waitForFinished(30000);
        return { process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError() };
    }

    void loadSchool(TestEnvironment &environment)
    {
        environment.loadFixture(QStringLiteral("exam_school.sql"));
        // Two fee rows of 100 and 200 with 50 paid on each give base_fee 300 and one_third_base
        // 100; the 100 paid reaches that third, hence can_take_exam true.
        environment.execute(ExamRows::exam(10, 1, QStringLiteral("exam"))
            + ExamRows::questions(10, QStringLiteral("exam"), 100, 20)
            + ExamRows::answers(101, 1, 10, QStringLiteral("exam"), 100, 20, 13)
            + QStringLiteral("INSERT INTO student_fees VALUES (1, 2, 1, 100, 50), (1, 2, 1, 200, 50);"));
    }

private slots:
    void dashboardPrintsTheRecord()
    {
        TestEnvironment environment;
        loadSchool(environment);
        const Run run = cli(environment, { QStringLiteral("dashboard"), QStringLiteral("1") });
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("{\n  \"student\": {\n    \"student_id\": 1,"));
        // Raw-text checks keep the trailing .0 on whole amounts, which a comparison of parsed
        // values would not notice.
        QVERIFY(run.out.contains("\n  \"base_fee\": 300.0,\n  \"extra_fees\": 0.0,"));
        QVERIFY(run.out.contains("\"one_third_base\": 100.0,\n  \"can_take_exam\": true,"));
        QVERIFY(run.out.contains("\"current_term_id\": 1\n"));
        const QJsonObject record = QJsonDocument::fromJson(run.out).object();
        // The seeded exam has no attempt yet, so its status is available.
        QCOMPARE(record.value(QStringLiteral("exams"))
                     .toArray()
                     .first()
                     .toObject()
                     .value("attempt_status")
                     .toString(),
            QStringLiteral("available"));
    }

    void resultsPrintsTheSheet()
    {
        TestEnvironment environment;
        loadSchool(environment);
        const Run run = cli(environment, { QStringLiteral("results"), QStringLiteral("1") });
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("{\n  \"school_name\": \"Kestrova College\",\n"));
        // The sheet reports 20 questions with 13 correct, and 13 out of 20 is the 65.0 exam
        // percent.
        QVERIFY(run.out.contains("\"exam_score\": 45.5,\n      \"exam_percent\": 65.0,"));
        QVERIFY(
            run.out.contains("\"total_questions\": 20,\n  \"total_correct\": 13,\n  \"total_score\": 45.5,\n"
                             "  \"overall_percent\": 15.17,"));
        // The sheet ends with exam_percent, so key order matters down to the last field.
        QVERIFY(run.out.endsWith("\"exam_percent\": 65.0\n}\n"));
    }

    void missingStudentsFail_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("dashboard") << QStringLiteral("dashboard") << QByteArray("Student record not found.");
        QTest::newRow("results") << QStringLiteral("results")
                                 << QByteArray("Student result information could not be found.");
    }
    void missingStudentsFail()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, message);
        TestEnvironment environment;
        loadSchool(environment);
        // Student 999 is absent, which gives exit 1 and the command's own message; the non-numeric
        // id one is an argument error instead, exit 2.
        const Run run = cli(environment, { command, QStringLiteral("999") });
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err.trimmed(), message);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(cli(environment, { command, QStringLiteral("one") }).exitCode, 2);
    }

    void exportWritesTheFile()
    {
        TestEnvironment environment;
        loadSchool(environment);
        // Mixes --class=1 with separated option values, so both spellings must be accepted.
        const Run run = cli(environment,
            { QStringLiteral("export"), QStringLiteral("--term"), QStringLiteral("1"),
                QStringLiteral("--class=1"), QStringLiteral("--session"), QStringLiteral("1"),
                QStringLiteral("--department"), QStringLiteral("1") });
        QCOMPARE(run.exitCode, 0);
        // The file name is built from the class, session, term and department names, and the
        // command prints only this path on stdout.
        const QString path
            = environment.documentsDir() + QStringLiteral("/scores_JSS_1_2023_2024_First_Term_Science.json");
        QCOMPARE(QString::fromUtf8(run.out.trimmed()), path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
        // Exactly three top-level keys are expected: export_info, student_count and scores.
        QCOMPARE(document.keys().size(), 3);
        QCOMPARE(document.value(QStringLiteral("student_count")).toInt(), 1);
        const QJsonObject info = document.value(QStringLiteral("export_info")).toObject();
        QCOMPARE(info.value(QStringLiteral("department_name")).toString(), QStringLiteral("Science"));
        QCOMPARE(info.value(QStringLiteral("class_id")).toInt(), 1);
        const QJsonArray scores = document.value(QStringLiteral("scores")).toArray();
        QCOMPARE(scores.size(), 3);
        // The last score entry carries an exam value of 13.0, the same number as total_correct in
        // the results sheet.
        QCOMPARE(scores.last().toObject().value(QStringLiteral("exam")).toDouble(), 13.0);
    }

    void exportWithoutRecordsFails()
    {
        TestEnvironment environment;
        loadSchool(environment);
        const Run run = cli(environment,
            { QStringLiteral("export"), QStringLiteral("--class"), QStringLiteral("2"),
                QStringLiteral("--session"), QStringLiteral("1"), QStringLiteral("--term"),
                QStringLiteral("1") });
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err.trimmed(), QByteArray("There are no results to export."));
        QVERIFY(QDir(environment.documentsDir()).isEmpty());
        // Omitting --session and --term is an argument error, exit 2.
        QCOMPARE(
            cli(environment, { QStringLiteral("export"), QStringLiteral("--class"), QStringLiteral("1") })
                .exitCode,
            2);
    }

    void exportWriteFailureIsReported()
    {
        TestEnvironment environment;
        loadSchool(environment);
        // With the documents directory removed the write fails; the text after the Export failed
        // prefix varies with the failure, so only the prefix is checked.
        QVERIFY(QDir(environment.documentsDir()).removeRecursively());
        const Run run = cli(environment,
            { QStringLiteral("export"), QStringLiteral("--class"), QStringLiteral("1"),
                QStringLiteral("--session"), QStringLiteral("2"), QStringLiteral("--term"),
                QStringLiteral("1") });
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.startsWith("Export failed: "));
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCliResults)
#include "tst_cli_results.moc"
