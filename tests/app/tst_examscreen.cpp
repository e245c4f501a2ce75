/*
 * Tests the exam portal's student login against a test database. A blank number is rejected before
 * any loading starts. An unknown student gets a general message and the routes stay as they were.
 * A known number logs in and stores the user id in preferences. Each test pushes the Exam route
 * over Home and casts the page to ExamScreen.
 */
#include "AppTestSupport.h"
#include "ExamScreen.h"
#include "PreferenceStore.h"
#include "TestDatabase.h"

#include <QSignalSpy>
#include <QTest>

class TestExamScreen : public QObject
{
    Q_OBJECT

private slots:
    void blankNumberShowsMessageWithoutDatabase()
    {
        TestEnvironment environment; // no tables: a database access would fail differently
        ScreenHarness harness;
        harness.navigator.replaceAll(Route::Home);
        // The cast relies on the Exam route creating an ExamScreen.
        auto *portal = static_cast<ExamScreen *>(harness.navigator.push(Route::Exam));
        QSignalSpy loading(portal, &ExamScreen::isLoadingChanged);
        portal->setRegistrationNumber(QStringLiteral("   "));
        portal->loginStudent();
        QCOMPARE(portal->errorMessage(), QStringLiteral("Please enter your registration number."));
        // No isLoadingChanged emission at all shows that whitespace-only input is rejected before
        // loading begins.
        QCOMPARE(loading.count(), 0);
    }

    void failureShowsMessageAndStays()
    {
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("school_small.sql"));
        ScreenHarness harness;
        harness.navigator.replaceAll(Route::Home);
        auto *portal = static_cast<ExamScreen *>(harness.navigator.push(Route::Exam));
        portal->setRegistrationNumber(QStringLiteral("KST/003"));
        // The detailed reason goes to the debug log, while the user sees only the general message
        // checked below.
        QTest::ignoreMessage(QtDebugMsg, "Student login error: User ID was not found for this student.");
        QSignalSpy loading(portal, &ExamScreen::isLoadingChanged);
        portal->loginStudent();
        QCOMPARE(portal->errorMessage(), QStringLiteral("Unable to access the local database."));
        QCOMPARE(loading.count(), 2); // true, then false
        QVERIFY(!portal->isLoading());
        // A failed login navigates nowhere: the stack is still Home then Exam.
        QCOMPARE(harness.navigator.routes(), QList<Route>({Route::Home, Route::Exam}));
    }

    void successClearsMessageAndWritesSession()
    {
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("school_small.sql"));
        ScreenHarness harness;
        harness.navigator.replaceAll(Route::Home);
        auto *portal = static_cast<ExamScreen *>(harness.navigator.push(Route::Exam));
        portal->setRegistrationNumber(QStringLiteral("nope"));
        portal->loginStudent();
        // A failed attempt leaves an error first, so the next check proves that success clears it.
        QVERIFY(!portal->errorMessage().isEmpty());
        portal->setRegistrationNumber(QStringLiteral(" KST/001 "));
        // The dashboard page comes with a later build; the portal still tries to open it.
        QTest::ignoreMessage(QtWarningMsg, "Page not available in this build: ExamDashboardScreen.qml");
        portal->loginStudent();
        QCOMPARE(portal->errorMessage(), QString());
        // The stored number keeps its spaces, and the login still succeeds, so surrounding
        // whitespace does not affect the lookup.
        QCOMPARE(portal->registrationNumber(), QStringLiteral(" KST/001 "));
        // The fixture's KST/001 student has user id 101, which the login writes to the
        // preferences.
        QCOMPARE(PreferenceStore::instance().getInt(PreferenceKeys::userId), std::optional<qint64>(101));
    }
};

QTEST_MAIN(TestExamScreen)
#include "tst_examscreen.moc"
