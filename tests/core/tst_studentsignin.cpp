/*
 * Exercises StudentSignIn::signIn against the school_small.sql fixture and checks three things:
 * the returned status and message, the debug line logged on database-side failures, and what ends
 * up in the PreferenceStore singleton. Every test builds its own TestEnvironment before signing
 * in, so fixture rows and stored preferences come from that environment. Expected log lines are
 * registered with QTest::ignoreMessage before the call. That both silences them and makes the test
 * fail if they never appear.
 */
#include "PreferenceStore.h"
#include "StudentSignIn.h"
#include "TestDatabase.h"

#include <QTest>

using Status = SignInOutcome::Status;

class TestStudentSignIn : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the typed number, the expected status as an int, the user-facing message and
    // the debug line that must be logged. An empty logLine means no log line is expected.
    void failureTable_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logLine");
        const QString failed = QStringLiteral("Unable to access the local database.");
        // Whitespace-only input counts as empty, so it is reported as EmptyNumber rather than
        // looked up.
        QTest::newRow("blank") << QStringLiteral("   ") << int(Status::EmptyNumber)
                               << QStringLiteral("Please enter your registration number.") << QString();
        QTest::newRow("unknown") << QStringLiteral("KST/999") << int(Status::NotFound)
                                 << QStringLiteral("Student not found. Please check your registration number.")
                                 << QString();
        // Lower-case input finds nothing here, so the lookup does not fold case.
        QTest::newRow("case kept") << QStringLiteral("kst/001") << int(Status::NotFound)
                                   << QStringLiteral("Student not found. Please check your registration number.")
                                   << QString();
        // Id problems surface as Failed with the generic database message, while the specific
        // reason goes only to the debug log.
        QTest::newRow("null user id") << QStringLiteral("KST/003") << int(Status::Failed) << failed
                                      << QStringLiteral("Student login error: User ID was not found for this student.");
        QTest::newRow("real student id") << QStringLiteral("KST/004") << int(Status::Failed) << failed
                                         << QStringLiteral("Student login error: Student ID was not found.");
        QTest::newRow("zero student id") << QStringLiteral("KST/007") << int(Status::Failed) << failed
                                         << QStringLiteral("Student login error: Student ID was not found.");
        // Surrounding spaces are dropped before lookup, and this row succeeds with neither a
        // message nor a log line.
        QTest::newRow("text student id") << QStringLiteral(" KST/005 ") << int(Status::Success) << QString()
                                         << QString();
    }
    void failureTable()
    {
        QFETCH(QString, typed);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, logLine);
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("school_small.sql"));
        // ignoreMessage must be registered before signIn runs, because the line is logged during
        // that call.
        if (!logLine.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, qPrintable(logLine));
        const SignInOutcome outcome = StudentSignIn::signIn(typed);
        QCOMPARE(int(outcome.status), status);
        QCOMPARE(outcome.message, message);
    }

    void writesSessionInFull()
    {
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("school_small.sql"));
        const SignInOutcome outcome = StudentSignIn::signIn(QStringLiteral("KST/002"));
        QCOMPARE(int(outcome.status), int(Status::Success));
        // outcome.student carries the looked-up row, read here by column name.
        QCOMPARE(outcome.student.value(QStringLiteral("username")).toString(), QStringLiteral("bola"));
        const PreferenceStore &store = PreferenceStore::instance();
        // Each session key is compared as a std::optional, so a missing key fails instead of
        // reading as zero or empty.
        QCOMPARE(store.getInt(QStringLiteral("student_id")), std::optional<qint64>(2));
        QCOMPARE(store.getInt(QStringLiteral("user_id")), std::optional<qint64>(102));
        QCOMPARE(store.getString(QStringLiteral("student_name")), std::optional<QString>(QStringLiteral("Bola Ade")));
        QCOMPARE(store.getString(QStringLiteral("registration_number")),
                 std::optional<QString>(QStringLiteral("KST/002")));
        QCOMPARE(store.getInt(QStringLiteral("student_class_id")), std::optional<qint64>(2));
        // department_id stored as the text '2' parses.
        QCOMPARE(store.getInt(QStringLiteral("student_department_id")), std::optional<qint64>(2));
    }

    void unparsableClassAndDepartmentKeepEarlierValues()
    {
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("school_small.sql"));
        // The first sign-in writes class and department 1, which are the values KST/006 must leave
        // in place.
        QCOMPARE(int(StudentSignIn::signIn(QStringLiteral("KST/001")).status), int(Status::Success));
        // KST/006: null class_id, department_id 'x', null full_name.
        QCOMPARE(int(StudentSignIn::signIn(QStringLiteral("KST/006")).status), int(Status::Success));
        const PreferenceStore &store = PreferenceStore::instance();
        QCOMPARE(store.getInt(QStringLiteral("student_id")), std::optional<qint64>(6));
        // A null full_name is stored as an empty string, replacing the earlier student's name
        // rather than keeping it.
        QCOMPARE(store.getString(QStringLiteral("student_name")), std::optional<QString>(QString()));
        // Unparsable class and department values are skipped, so the 1s written by KST/001
        // survive.
        QCOMPARE(store.getInt(QStringLiteral("student_class_id")), std::optional<qint64>(1));
        QCOMPARE(store.getInt(QStringLiteral("student_department_id")), std::optional<qint64>(1));
        // A real class_id (3.0) does not parse either.
        QCOMPARE(int(StudentSignIn::signIn(QStringLiteral("kst/008")).status), int(Status::Success));
        // The value is still 1 from KST/001, because a failed parse leaves the stored value
        // unchanged.
        QCOMPARE(store.getInt(QStringLiteral("student_class_id")), std::optional<qint64>(1));
    }

    void missingTablesAreReportedAsDatabaseFailure()
    {
        // No fixture is loaded, so the tables are absent and the query error reaches the log,
        // matched here only by its prefix.
        TestEnvironment environment;
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Student login error: no such table")));
        const SignInOutcome outcome = StudentSignIn::signIn(QStringLiteral("KST/001"));
        QCOMPARE(outcome.message, QStringLiteral("Unable to access the local database."));
        // No student_id may be stored after a failure. This check relies on the fresh environment
        // starting without one, since earlier tests do store it.
        QVERIFY(!PreferenceStore::instance().contains(QStringLiteral("student_id")));
    }
};

// Creates only a QCoreApplication, since nothing here uses fonts or windows.
QTEST_GUILESS_MAIN(TestStudentSignIn)
#include "tst_studentsignin.moc"
