/*
 * Checks the navigator's page stack through a screen harness. The tests cover pushing, replacing
 * the top page, replacing the whole stack, and popping with a result handed to a receiving screen.
 * They also check that routes without a page are refused and that the first page follows the
 * stored installed flag when the whole application is built.
 */
#include "AppTestSupport.h"
#include "DialogService.h"
#include "MyApp.h"
#include "PreferenceStore.h"
#include "TestDatabase.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

class TestNavigator : public QObject
{
    Q_OBJECT

private slots:
    void pushReplaceAndReplaceAll()
    {
        TestEnvironment environment;
        ScreenHarness harness;
        QSignalSpy pushed(&harness.navigator, &Navigator::pushed);
        Screen *home = harness.navigator.replaceAll(Route::Home);
        Screen *exam = harness.navigator.push(Route::Exam);
        QCOMPARE(harness.navigator.routes(), QList<Route>({Route::Home, Route::Exam}));
        // replaceAll does not emit pushed, so only the Exam push is counted; the signal carries
        // the new page's view file name.
        QCOMPARE(pushed.count(), 1);
        QCOMPARE(pushed.first().at(0).toString(), QStringLiteral("ExamScreen.qml"));

        harness.navigator.replace(Route::Receipt);
        QCOMPARE(harness.navigator.routes(), QList<Route>({Route::Home, Route::Receipt}));
        // replace takes Exam off the stack and hides it; replaceAll likewise hides every page it
        // removes.
        QVERIFY(!exam->isShown());

        harness.navigator.replaceAll(Route::Welcome);
        QCOMPARE(harness.navigator.routes(), QList<Route>({Route::Welcome}));
        QVERIFY(!home->isShown());
    }

    void popHandsResultToLivingReceiverOnly()
    {
        TestEnvironment environment;
        ScreenHarness harness;
        Screen *home = harness.navigator.replaceAll(Route::Home);
        QVariant received;
        // home is the receiver of the callback; closing exam with true pops it and delivers true
        // to the callback.
        Screen *exam = harness.navigator.push(Route::Exam, {}, home, [&](const QVariant &r) { received = r; });
        exam->close(true);
        QCOMPARE(received, QVariant(true));
        QCOMPARE(harness.navigator.depth(), 1);

        // The only page cannot be closed.
        home->close();
        QCOMPARE(harness.navigator.depth(), 1);

        // A receiver that was closed meanwhile gets nothing.
        received = {};
        Screen *portal = harness.navigator.push(Route::Exam);
        Screen *receipt = harness.navigator.push(Route::Receipt, {}, portal, [&](const QVariant &r) { received = r; });
        // markClosed makes portal count as closed without popping it, so receipt's result is
        // dropped and received stays invalid.
        portal->markClosed();
        receipt->close(42);
        QVERIFY(!received.isValid());
    }

    void unbuiltPageIsNotPushed()
    {
        TestEnvironment environment;
        ScreenHarness harness;
        harness.navigator.replaceAll(Route::Home);
        QSignalSpy notified(&harness.dialogs, &DialogService::notificationRequested);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Page not available")));
        // TakeExam has no page: push returns null, logs a warning, keeps the depth at 1 and asks
        // the dialog service for one notification.
        QVERIFY(!harness.navigator.push(Route::TakeExam));
        QCOMPARE(harness.navigator.depth(), 1);
        QCOMPARE(notified.count(), 1);
    }

    void firstPageFollowsInstalled_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<int>("route");
        QTest::newRow("empty store") << QString() << int(Route::Welcome);
        QTest::newRow("installed only") << QStringLiteral(R"({"installed": true})") << int(Route::Home);
        QTest::newRow("installed false") << QStringLiteral(R"({"installed": false})") << int(Route::Welcome);
    }
    void firstPageFollowsInstalled()
    {
        QFETCH(QString, store);
        QFETCH(int, route);
        TestEnvironment environment;
        // An empty row leaves the store as the environment made it; the other rows write
        // preferences.json into the data directory and reopen the store from it.
        if (!store.isEmpty()) {
            QFile file(environment.dataDir() + QStringLiteral("/preferences.json"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(store.toUtf8());
            file.close();
            PreferenceStore::instance().open(file.fileName());
        }
        QQmlApplicationEngine engine;
        // A missing installed key counts as false, which leads to the welcome page.
        MyApp app(PreferenceStore::instance().getBool(PreferenceKeys::installed).value_or(false));
        QVERIFY(app.build(engine));
        QCOMPARE(app.navigator()->routes(), QList<Route>({Route(route)}));
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("Kestrova"));
    }
};

QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
