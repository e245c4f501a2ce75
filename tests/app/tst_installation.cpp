/*
 * Drives the four-step installation wizard through its controller objects against a local test
 * server, a manual clock and per-test preferences. Each test opens the wizard above the welcome
 * page and moves with nextStep and backStep. It then acts on whichever step object the screen
 * currently holds, fetching it again after a move. Step 2 tests an address and stores it as the
 * domain, and step 3 posts administrator credentials. The delayed moves after verification and
 * after finishing are triggered by advancing the manual clock, not by waiting.
 */
#include "AppTestSupport.h"
#include "InstallationScreen.h"
#include "PreferenceStore.h"
#include "SchoolServer.h"
#include "Step2Connection.h"
#include "Step3AdminLogin.h"
#include "Step4Finish.h"
#include "TestDatabase.h"
#include "TimeSource.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using Answer = SchoolServer::Answer;

// A wizard opened from the welcome page, as the application does it.
struct Wizard
{
    ScreenHarness harness;
    InstallationScreen *screen = nullptr;

    Wizard()
    {
        harness.navigator.replaceAll(Route::Welcome);
        // The cast relies on push returning the InstallationScreen built for Route::Installation;
        // afterwards the stack is Welcome then Installation, which the finish tests compare
        // against.
        screen = static_cast<InstallationScreen *>(harness.navigator.push(Route::Installation));
    }
    // qobject_cast yields null when the current step object is not a T, for instance once the
    // wizard has moved to another step.
    template<typename T> T *step() const { return qobject_cast<T *>(screen->step()); }
    QList<Route> routes() const { return harness.navigator.routes(); }
};

class TestInstallation : public QObject
{
    Q_OBJECT

private:
    // Runs a connection test of `typed` on step 2 and waits for its end.
    static Step2Connection *testAddress(Wizard &wizard, const QString &typed)
    {
        // Steps forward until index 1, the connection step; a wizard that is already on step 2 is
        // left as it is.
        while (wizard.screen->currentStep() < 1)
            wizard.screen->nextStep();
        auto *step = wizard.step<Step2Connection>();
        step->setAddress(typed);
        step->testConnection();
        // QTRY_VERIFY leaves the enclosing function with a plain return on failure, which does not
        // compile in a function returning a pointer, so it runs inside a void lambda; a failure is
        // still recorded and step is returned.
        [&] { QTRY_VERIFY(!step->isTesting()); }();
        return step;
    }

    // Passes step 2 against `server` and arrives on step 3.
    static Step3AdminLogin *reachAdminStep(Wizard &wizard, SchoolServer &server)
    {
        // continueToAdmin only moves on after a successful connection test, so test_connection.php
        // must answer Success; callers set the login answer themselves.
        server.setAnswer(QStringLiteral("test_connection.php"), Answer::Success);
        testAddress(wizard, server.address())->continueToAdmin();
        return wizard.step<Step3AdminLogin>();
    }

private slots:
    // Each test installs the manual clock as the process-wide time source, so the 800 ms and 2 s
    // delays fire only when m_time.advance is called; cleanup detaches it again.
    void init() { TimeSource::setInstance(&m_time); }
    void cleanup() { TimeSource::setInstance(nullptr); }

    void progressFollowsSteps()
    {
        TestEnvironment environment;
        Wizard wizard;
        const QStringList titles { QStringLiteral("Welcome Setup"), QStringLiteral("Server Connection"),
            QStringLiteral("Admin Authentication"), QStringLiteral("Finish Installation") };
        // Percent is (step + 1) * 25, e.g. index 2 gives 75 and the heading STEP 3 OF 4; back is
        // offered on every step but the first.
        for (int step = 0; step < 4; ++step) {
            if (step > 0)
                wizard.screen->nextStep();
            QCOMPARE(wizard.screen->currentStep(), step);
            QCOMPARE(wizard.screen->percent(), (step + 1) * 25);
            QCOMPARE(wizard.screen->stepHeading(),
                QStringLiteral("INSTALLATION \u2022 STEP %1 OF 4").arg(step + 1));
            QCOMPARE(wizard.screen->stepTitle(), titles.at(step));
            QCOMPARE(wizard.screen->canGoBack(), step > 0);
        }
        // A further nextStep on the last step keeps index 3, and four backStep calls from 3 stop
        // at 0 instead of going below it.
        wizard.screen->nextStep();
        QCOMPARE(wizard.screen->currentStep(), 3);
        for (int step = 0; step < 4; ++step)
            wizard.screen->backStep();
        QCOMPARE(wizard.screen->currentStep(), 0);
    }

    void connectionTest_data()
    {
        QTest::addColumn<QString>("typed"); // {server} is the server's address, {host} without scheme
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // empty: `domain` stays absent
        QTest::addColumn<QString>("path"); // empty: no request reaches the server

        const QString success = QStringLiteral("Connection successful");
        const QString unreachable = QStringLiteral("Server not reachable");
        const QString testPath = QStringLiteral("/api/test_connection.php");
        // Surrounding blanks and one trailing slash are dropped before the address is tested and
        // stored.
        QTest::newRow("trailing slash")
            << " {server}/ " << int(Answer::Success) << success << "{server}" << testPath;
        // Qt collapses the doubled "/" of the request path; the stored address keeps it.
        QTest::newRow("two trailing slashes")
            << "{server}//" << int(Answer::Success) << success << "{server}/" << testPath;
        // A 5xx status with a success body still counts as connected, so the outcome follows the
        // body, not the status.
        QTest::newRow("server error status, success body")
            << "{server}" << int(Answer::ServerErrorWithSuccess) << success << "{server}" << testPath;
        // A refusal gives its own message and stores nothing, while bodies that are not a JSON
        // object, or no answer at all, read as unreachable.
        QTest::newRow("refusal") << "{server}" << int(Answer::Refusal) << "Connection failed"
                                 << "" << testPath;
        QTest::newRow("plain text") << "{server}" << int(Answer::PlainText) << unreachable << "" << testPath;
        QTest::newRow("json array") << "{server}" << int(Answer::JsonArray) << unreachable << "" << testPath;
        QTest::newRow("no answer") << "{server}" << int(Answer::NoAnswer) << unreachable << "" << testPath;
        // Addresses without a scheme are turned down before any request is made, and they show the
        // same unreachable message.
        QTest::newRow("ip without scheme") << "{host}" << int(Answer::Success) << unreachable << ""
                                           << "";
        QTest::newRow("name without scheme")
            << "localhost:{port}" << int(Answer::Success) << unreachable << ""
            << "";
        // Blanks trim to an empty address, which asks for the domain without contacting the
        // server.
        QTest::newRow("blanks only") << "  " << int(Answer::Success) << "Please enter your school domain."
                                     << ""
                                     << "";
    }
    void connectionTest()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        QFETCH(QString, path);
        TestEnvironment environment;
        SchoolServer server;
        server.setAnswer(QStringLiteral("test_connection.php"), Answer(answer));
        auto expand = [&server](QString text) {
            return text.replace(QLatin1String("{server}"), server.address())
                .replace(QLatin1String("{host}"), QStringLiteral("127.0.0.1:%1").arg(server.port()))
                .replace(QLatin1String("{port}"), QString::number(server.port()));
        };
        Wizard wizard;
        wizard.screen->nextStep();
        auto *step = wizard.step<Step2Connection>();
        step->setAddress(expand(typed));
        step->testConnection();
        // Rows rejected before any request may already be finished when testConnection returns, so
        // the checking message is compared only while a test is still running.
        if (step->isTesting())
            QCOMPARE(step->statusMessage(), QStringLiteral("Checking connection..."));
        QTRY_VERIFY(!step->isTesting());

        QCOMPARE(step->statusMessage(), message);
        const bool connected = message == QLatin1String("Connection successful");
        QCOMPARE(step->isConnected(), connected);
        // An empty stored column means the domain key must be absent, not merely an empty string.
        QCOMPARE(PreferenceStore::instance().getString(PreferenceKeys::domain),
            stored.isEmpty() ? std::nullopt : std::optional<QString>(expand(stored)));
        // Qt's HTTP stack sends a request once more when the connection closes without any answer.
        if (Answer(answer) == Answer::NoAnswer)
            QVERIFY(!server.requests().isEmpty());
        else
            QCOMPARE(server.requests().size(), path.isEmpty() ? 0 : 1);
        // A connection test is a single GET to /api/test_connection.php under the normalized
        // address.
        if (!path.isEmpty()) {
            QCOMPARE(server.requests().first().method, QByteArray("GET"));
            QCOMPARE(server.requests().first().path, path.toUtf8());
        }

        // "Continue to Admin Authentication" hands on the tested address, and only after success.
        step->continueToAdmin();
        // Only a successful test moves to index 2, and the normalized address, not the typed text,
        // reaches both the wizard and the admin step.
        QCOMPARE(wizard.screen->currentStep(), connected ? 2 : 1);
        if (connected) {
            QCOMPARE(wizard.screen->wizardDomain(), expand(stored));
            QCOMPARE(wizard.step<Step3AdminLogin>()->domain(), expand(stored));
        }
    }

    void adminLogin_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("requested");

        const QString verified = QStringLiteral("Administrator verified successfully.");
        const QString unreachable = QStringLiteral("Unable to connect to the authentication server.");
        const QString missing = QStringLiteral("Please enter your username and password.");
        // The username is trimmed before sending while the password goes out exactly as typed, so
        // a password of three spaces is sent and verified.
        QTest::newRow("blank password is sent") << " admin "
                                                << "   " << int(Answer::Success) << verified << true;
        // Spaces, plus, ampersand, equals and a non-ASCII letter check that both fields survive
        // the form encoding.
        QTest::newRow("form characters") << "head teacher"
                                         << " p+ss&w=rd é " << int(Answer::Success) << verified << true;
        QTest::newRow("server error status, success body")
            << "admin"
            << "secret" << int(Answer::ServerErrorWithSuccess) << verified << true;
        // A refusal that carries a message shows the server's text; a refusal without one shows a
        // fixed failure message.
        QTest::newRow("refusal with message")
            << "admin"
            << "wrong" << int(Answer::RefusalWithMessage) << SchoolServer::refusalMessage << true;
        QTest::newRow("refusal without message")
            << "admin"
            << "wrong" << int(Answer::Refusal) << "Administrator verification failed." << true;
        QTest::newRow("json array") << "admin"
                                    << "secret" << int(Answer::JsonArray) << unreachable << true;
        QTest::newRow("plain text") << "admin"
                                    << "secret" << int(Answer::PlainText) << unreachable << true;
        QTest::newRow("no answer") << "admin"
                                   << "secret" << int(Answer::NoAnswer) << unreachable << true;
        // A blanks-only username or an empty password is turned down locally, so only the step-2
        // connection test reaches the server.
        QTest::newRow("blanks-only username") << "   "
                                              << "secret" << int(Answer::Success) << missing << false;
        QTest::newRow("empty password") << "admin"
                                        << "" << int(Answer::Success) << missing << false;
    }
    void adminLogin()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(bool, requested);
        TestEnvironment environment;
        SchoolServer server;
        server.setAnswer(QStringLiteral("login.php"), Answer(answer));
        Wizard wizard;
        // The step is reached through a real connection test, so the server has already seen one
        // GET before the login.
        Step3AdminLogin *step = reachAdminStep(wizard, server);
        QVERIFY(step);
        QCOMPARE(step->domain(), server.address());

        step->setUsername(username);
        step->setPassword(password);
        // ignoreMessage both swallows this debug line and makes the test fail if the line is never
        // logged; only the unreachable outcomes produce it.
        if (message == QLatin1String("Unable to connect to the authentication server."))
            QTest::ignoreMessage(
                QtDebugMsg, QRegularExpression(QStringLiteral("^ADMIN VERIFICATION ERROR: .+")));
        step->login();
        // Verification is asynchronous: right after login, the step is busy and shows the
        // verifying text.
        if (requested) {
            QVERIFY(step->isVerifying());
            QCOMPARE(step->statusMessage(), QStringLiteral("Verifying administrator..."));
        }
        QTRY_VERIFY(!step->isVerifying());

        QCOMPARE(step->statusMessage(), message);
        const bool success = message == QLatin1String("Administrator verified successfully.");
        QCOMPARE(step->isVerified(), success);
        // adminVerified is written only on success; every failure leaves the key absent.
        QCOMPARE(PreferenceStore::instance().getBool(PreferenceKeys::adminVerified),
            success ? std::optional<bool>(true) : std::nullopt);
        // The step-2 GET plus the login POST makes 2 requests, and a locally refused login leaves
        // 1; with no answer, resent requests make the count larger, so only more than one is
        // checked.
        if (Answer(answer) == Answer::NoAnswer)
            QVERIFY(server.requests().size() > 1);
        else
            QCOMPARE(server.requests().size(), requested ? 2 : 1);
        if (requested) {
            const SchoolServer::Request &login = server.requests().last();
            QCOMPARE(login.method, QByteArray("POST"));
            QCOMPARE(login.path, QByteArray("/api/login.php"));
            QVERIFY(login.contentType.startsWith("application/x-www-form-urlencoded"));
            // The form holds exactly these two fields; the username is sent trimmed and the
            // password untouched.
            QCOMPARE(
                login.form.keys(), QStringList({ QStringLiteral("password"), QStringLiteral("username") }));
            QCOMPARE(login.form.value(QStringLiteral("username")), username.trimmed());
            QCOMPARE(login.form.value(QStringLiteral("password")), password);
        }
    }

    void loginWithoutDomainFails()
    {
        TestEnvironment environment;
        Wizard wizard;
        // Two plain nextStep calls skip the connection test, so no domain is known when step 3
        // logs in.
        wizard.screen->nextStep();
        wizard.screen->nextStep();
        auto *step = wizard.step<Step3AdminLogin>();
        step->setUsername(QStringLiteral("admin"));
        step->setPassword(QStringLiteral("secret"));
        // The missing domain fails before any request and shows the same status as a network
        // error.
        QTest::ignoreMessage(QtDebugMsg, "ADMIN VERIFICATION ERROR: Domain not set. Installation required");
        step->login();
        QTRY_VERIFY(!step->isVerifying());
        QCOMPARE(step->statusMessage(), QStringLiteral("Unable to connect to the authentication server."));
    }

    void verificationMovesOnAfter800Milliseconds()
    {
        TestEnvironment environment;
        SchoolServer server;
        server.setAnswer(QStringLiteral("login.php"), Answer::Success);
        Wizard wizard;
        Step3AdminLogin *step = reachAdminStep(wizard, server);
        step->setUsername(QStringLiteral("admin"));
        step->setPassword(QStringLiteral("secret"));
        step->login();
        // Once verification succeeds, the move to step 4 waits on the manual clock: 799 ms leaves
        // the wizard on index 2, and the 800th millisecond moves it on.
        QTRY_VERIFY(step->isVerified());
        m_time.advance(799);
        QCOMPARE(wizard.screen->currentStep(), 2);
        m_time.advance(1);
        QCOMPARE(wizard.screen->currentStep(), 3);
        // Step 4 receives the domain that was tested on step 2.
        QCOMPARE(wizard.step<Step4Finish>()->domain(), server.address());

        // Going back during the wait stays where the user went.
        wizard.screen->backStep();
        // Going back yields a new step 3 object, so the pointer is fetched again; its status
        // starts empty.
        step = wizard.step<Step3AdminLogin>();
        QVERIFY(step->statusMessage().isEmpty());
        step->setUsername(QStringLiteral("admin"));
        step->setPassword(QStringLiteral("secret"));
        step->login();
        QTRY_VERIFY(step->isVerified());
        m_time.advance(400);
        // Backing out 400 ms into the 800 ms wait and then letting 1000 ms more pass must not move
        // forward: the wizard stays on index 1, where the user went.
        wizard.screen->backStep();
        m_time.advance(1000);
        QCOMPARE(wizard.screen->currentStep(), 1);
    }

    void backToConnectionStepStartsEmpty()
    {
        TestEnvironment environment;
        SchoolServer server;
        Wizard wizard;
        QQmlEngine engine;
        // The view is bound to the screen before the steps change, so the checks below see what
        // the view shows after going back.
        QQuickItem *view = loadView(engine, QStringLiteral("InstallationScreen.qml"), wizard.screen);
        QVERIFY(view);
        reachAdminStep(wizard, server);
        QCOMPARE(wizard.screen->currentStep(), 2);
        // Going back from step 3 gives a fresh connection step with an empty address, an empty
        // status and no connection, while the wizard still keeps the tested domain.
        wizard.screen->backStep();

        auto *step = wizard.step<Step2Connection>();
        QVERIFY(step->address().isEmpty());
        QVERIFY(step->statusMessage().isEmpty());
        QVERIFY(!step->isConnected());
        QCOMPARE(wizard.screen->wizardDomain(), server.address());

        auto *stack = view->findChild<QQuickItem *>(QStringLiteral("stepStack"));
        QVERIFY(stack);
        // The step stack may still be animating the page change; once busy is false, currentItem
        // is the step 2 page.
        QTRY_VERIFY(stack->property("busy") == QVariant(false));
        auto *page = stack->property("currentItem").value<QQuickItem *>();
        QVERIFY(page);
        auto *field = page->findChild<QQuickItem *>(QStringLiteral("addressField"));
        auto *button = page->findChild<QQuickItem *>(QStringLiteral("continueButton"));
        QVERIFY(field && button);
        QCOMPARE(field->property("text").toString(), QString());
        // The continue button stays disabled because the new step has not been connected.
        QVERIFY(!button->isEnabled());
    }

    void leavingTheStepAbortsTheTest()
    {
        TestEnvironment environment;
        SchoolServer server;
        // Hold keeps the request open without answering, so the test stays in progress.
        server.setAnswer(QStringLiteral("test_connection.php"), Answer::Hold);
        Wizard wizard;
        wizard.screen->nextStep();
        auto *step = wizard.step<Step2Connection>();
        step->setAddress(server.address());
        step->testConnection();
        QTRY_COMPARE(server.requests().size(), 1);
        // Leaving the step while the request is open closes the client's connection, which the
        // server counts; the status keeps the checking text and no domain is stored.
        wizard.screen->backStep();
        QTRY_COMPARE(server.closedConnections(), 1);
        QCOMPARE(step->statusMessage(), QStringLiteral("Checking connection..."));
        QVERIFY(!PreferenceStore::instance().contains(PreferenceKeys::domain));
    }

    void finishOpensHomeAfterTwoSeconds()
    {
        TestEnvironment environment;
        // A domain is stored before the wizard runs, so the test can see finish overwrite it.
        PreferenceStore::instance().setString(PreferenceKeys::domain, QStringLiteral("https://old.example"));
        Wizard wizard;
        for (int i = 0; i < 3; ++i)
            wizard.screen->nextStep();
        auto *step = wizard.step<Step4Finish>();
        step->finish();
        QVERIFY(step->isFinishing());
        // finish writes installed and the domain at once, before the delayed launch.
        QCOMPARE(PreferenceStore::instance().getBool(PreferenceKeys::installed), std::optional<bool>(true));
        // The wizard's own domain (empty here: no test was run in this wizard) is written.
        QCOMPARE(
            PreferenceStore::instance().getString(PreferenceKeys::domain), std::optional<QString>(QString()));
        // The home page replaces the whole stack after exactly 2000 ms: at 1999 ms the wizard is
        // still above the welcome page.
        m_time.advance(1999);
        QCOMPARE(wizard.routes(), QList<Route>({ Route::Welcome, Route::Installation }));
        m_time.advance(1);
        QCOMPARE(wizard.routes(), QList<Route>({ Route::Home }));
    }

    void previousStepCancelsTheLaunch()
    {
        TestEnvironment environment;
        SchoolServer server;
        Wizard wizard;
        reachAdminStep(wizard, server);
        wizard.screen->nextStep();
        wizard.step<Step4Finish>()->finish();
        // Going back 1500 ms into the 2000 ms wait cancels the launch even 5000 ms later, but the
        // preferences finish already wrote remain.
        m_time.advance(1500);
        wizard.screen->backStep();
        m_time.advance(5000);
        QCOMPARE(wizard.routes(), QList<Route>({ Route::Welcome, Route::Installation }));
        QCOMPARE(wizard.screen->currentStep(), 2);
        QCOMPARE(PreferenceStore::instance().getBool(PreferenceKeys::installed), std::optional<bool>(true));
        QCOMPARE(PreferenceStore::instance().getString(PreferenceKeys::domain),
            std::optional<QString>(server.address()));
    }

private:
    // Manual clock installed for every test by init; it moves only when advance is called.
    ManualTimeSource m_time;
};

QTEST_MAIN(TestInstallation)
#include "tst_installation.moc"
