/*
 * Runs the command-line program as a child process against a fresh TestEnvironment data directory
 * and checks its exit codes and output streams. The cli helper prepends --data-dir, waits up to 30
 * seconds, and returns the exit code, stdout and stderr together. The cases cover a login that
 * prints a student row as indented JSON, an unknown registration number and usage errors.
 */
#include "TestDatabase.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

class TestCli : public QObject
{
    Q_OBJECT

    struct Run {
        int exitCode;
        QByteArray out;
        QByteArray err;
    };

    Run cli(const TestEnvironment &environment, const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral(KESTROVA_CLI),
                      QStringList{QStringLiteral("--data-dir"), environment.dataDir()} + arguments);
        process.waitForFinished(30000);
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

private slots:
    void loginPrintsTheStudentRow()
    {
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("school_small.sql"));
        const Run run = cli(environment, {QStringLiteral("login"), QStringLiteral("KST/002")});
        QCOMPARE(run.exitCode, 0);
        // The prefix check pins the two-space indentation and the key order, student_id before
        // user_id, which parsing into a QJsonObject would lose.
        QVERIFY(run.out.startsWith("{\n  \"student_id\": 2,\n  \"user_id\": 102,"));
        const QJsonObject row = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(row.value(QStringLiteral("dept_name")).toString(), QStringLiteral("Arts"));
        // A missing profile image must come out as JSON null, not as an empty string.
        QCOMPARE(row.value(QStringLiteral("profile_image")).type(), QJsonValue::Null);
    }

    void loginFailureExitsOneWithPortalMessage()
    {
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("school_small.sql"));
        const Run run = cli(environment, {QStringLiteral("login"), QStringLiteral("NOPE")});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err.trimmed(), QByteArray("Student not found. Please check your registration number."));
        QVERIFY(run.out.isEmpty());
    }

    void usageErrorsExitTwo()
    {
        TestEnvironment environment;
        // Exit code 2 covers both an unknown command and login without its registration number,
        // while --help succeeds with 0 and lists the login usage.
        QCOMPARE(cli(environment, {QStringLiteral("frobnicate")}).exitCode, 2);
        QCOMPARE(cli(environment, {QStringLiteral("login")}).exitCode, 2);
        const Run help = cli(environment, {QStringLiteral("--help")});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.contains("login REGISTRATION_NUMBER"));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
