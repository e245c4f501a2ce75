/*
 * Drives WelcomeScreen through a ScreenHarness navigator while a manual clock supplies the time,
 * so the screen's one-second check can be stepped exactly. Each case builds a fresh
 * TestEnvironment and sets the installed and isLoggedIn preferences as needed. It then opens
 * Welcome with replaceAll, advances the clock and reads the navigator's route stack.
 */
#include "AppTestSupport.h"
#include "PreferenceStore.h"
#include "TestDatabase.h"
#include "TimeSource.h"
#include "WelcomeScreen.h"

#include <QTest>

class TestWelcomeScreen : public QObject
{
    Q_OBJECT

private slots:
    // Installs the manual clock for each case; cleanup passes nullptr so the member is not left
    // registered once the case ends.
    void init() { TimeSource::setInstance(&m_time); }
    void cleanup() { TimeSource::setInstance(nullptr); }

    void checkEndsAfterOneSecond_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("route");
        // Only the row with both preferences true leaves Welcome for Home; installed alone is not
        // enough.
        QTest::newRow("fresh") << false << false << int(Route::Welcome);
        QTest::newRow("installed without is_logged_in") << true << false << int(Route::Welcome);
        QTest::newRow("both true") << true << true << int(Route::Home);
    }
    void checkEndsAfterOneSecond()
    {
        QFETCH(bool, installed);
        QFETCH(bool, loggedIn);
        QFETCH(int, route);
        TestEnvironment environment;
        if (installed)
            PreferenceStore::instance().setBool(PreferenceKeys::installed, true);
        if (loggedIn)
            PreferenceStore::instance().setBool(PreferenceKeys::isLoggedIn, true);
        ScreenHarness harness;
        auto *welcome = static_cast<WelcomeScreen *>(harness.navigator.replaceAll(Route::Welcome));
        // At 999 ms the check is still running and the stack is unchanged; the one extra
        // millisecond that reaches 1000 ms ends it and applies the route.
        m_time.advance(999);
        QVERIFY(welcome->isChecking());
        QCOMPARE(harness.navigator.routes(), QList<Route>({Route::Welcome}));
        m_time.advance(1);
        QVERIFY(!welcome->isChecking());
        QCOMPARE(harness.navigator.routes(), QList<Route>({Route(route)}));
    }

    void closedPageIgnoresCheck()
    {
        TestEnvironment environment;
        PreferenceStore::instance().setBool(PreferenceKeys::installed, true);
        PreferenceStore::instance().setBool(PreferenceKeys::isLoggedIn, true);
        ScreenHarness harness;
        harness.navigator.replaceAll(Route::Welcome);
        // Welcome is replaced before its second elapses, so the pending check must not navigate
        // and the stack stays on Receipt.
        harness.navigator.replaceAll(Route::Receipt);
        m_time.advance(1000);
        QCOMPARE(harness.navigator.routes(), QList<Route>({Route::Receipt}));
    }

    void startInstallationOpensTheWizardOnTop()
    {
        TestEnvironment environment;
        ScreenHarness harness;
        auto *welcome = static_cast<WelcomeScreen *>(harness.navigator.replaceAll(Route::Welcome));
        m_time.advance(1000);
        // Installation is pushed above Welcome rather than replacing it, so the welcome screen
        // stays shown beneath it.
        welcome->startInstallation();
        QCOMPARE(harness.navigator.routes(), QList<Route>({Route::Welcome, Route::Installation}));
        QVERIFY(welcome->isShown());
    }

private:
    ManualTimeSource m_time;
};

QTEST_MAIN(TestWelcomeScreen)
#include "tst_welcomescreen.moc"
