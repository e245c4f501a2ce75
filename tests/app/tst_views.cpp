/*
 * Loads each screen's QML view with its controller, each installation step page and each dialog.
 * Runs fail on creation errors or QML warnings, and screenshots are saved named after the data
 * row. Screens run under a manual clock that is advanced one second after opened, so the view
 * binds to the state reached by then.
 */
#include "AppTestSupport.h"
#include "DatabaseImportScreen.h"
#include "ExamScreen.h"
#include "HomeScreen.h"
#include "InstallationScreen.h"
#include "ReceiptScreen.h"
#include "SettingsScreen.h"
#include "TestDatabase.h"
#include "TimeSource.h"
#include "WelcomeScreen.h"

#include <QQmlComponent>
#include <QTest>

// Every view loads with its controller and binds without errors.
class TestViews : public QObject
{
    Q_OBJECT

private slots:
    void viewsLoad_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("home") << QStringLiteral("HomeScreen.qml");
        QTest::newRow("welcome") << QStringLiteral("WelcomeScreen.qml");
        QTest::newRow("receipt") << QStringLiteral("ReceiptScreen.qml");
        QTest::newRow("exam portal") << QStringLiteral("ExamScreen.qml");
        QTest::newRow("database import") << QStringLiteral("DatabaseImportScreen.qml");
        QTest::newRow("settings") << QStringLiteral("SettingsScreen.qml");
    }
    void viewsLoad()
    {
        QFETCH(QString, view);
        TestEnvironment environment;
        ManualTimeSource time;
        TimeSource::setInstance(&time);
        ScreenHarness harness;
        // The controller is chosen by file name suffix; any other name, here ExamScreen.qml, gets
        // the exam screen.
        std::unique_ptr<Screen> screen;
        if (view.endsWith(QLatin1String("HomeScreen.qml")))
            screen = std::make_unique<HomeScreen>(harness.context());
        else if (view.endsWith(QLatin1String("WelcomeScreen.qml")))
            screen = std::make_unique<WelcomeScreen>(harness.context());
        else if (view.endsWith(QLatin1String("ReceiptScreen.qml")))
            screen = std::make_unique<ReceiptScreen>(harness.context());
        else if (view.endsWith(QLatin1String("DatabaseImportScreen.qml")))
            screen = std::make_unique<DatabaseImportScreen>(harness.context());
        else if (view.endsWith(QLatin1String("SettingsScreen.qml")))
            screen = std::make_unique<SettingsScreen>(harness.context());
        else
            screen = std::make_unique<ExamScreen>(harness.context());
        screen->opened();
        // opened runs and 1000 ms pass on the manual clock before the view loads, so the
        // screenshot shows the state one second after opening.
        time.advance(1000);
        QQmlEngine engine;
        QQuickItem *item = loadView(engine, view, screen.get());
        QVERIFY(item);
        saveScreenshot(item, QString::fromLatin1(QTest::currentDataTag()));
        // The clock is detached because it is a local that ends with this function.
        TimeSource::setInstance(nullptr);
    }

    // The wizard with each of its four step pages.
    void installationStepsLoad_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("installation step 1") << 0;
        QTest::newRow("installation step 2") << 1;
        QTest::newRow("installation step 3") << 2;
        QTest::newRow("installation step 4") << 3;
    }
    void installationStepsLoad()
    {
        QFETCH(int, step);
        TestEnvironment environment;
        ScreenHarness harness;
        InstallationScreen screen(harness.context());
        // nextStep is called step times so that the wizard sits on that index before its view
        // loads.
        for (int i = 0; i < step; ++i)
            screen.nextStep();
        QQmlEngine engine;
        QQuickItem *item = loadView(engine, QStringLiteral("InstallationScreen.qml"), &screen);
        QVERIFY(item);
        auto *stack = item->findChild<QQuickItem *>(QStringLiteral("stepStack"));
        QVERIFY(stack);
        auto *page = stack->property("currentItem").value<QQuickItem *>();
        QVERIFY(page);
        // QML-created types have class names like Name_QMLTYPE_n; the part before the first
        // underscore must equal stepView without its four-character extension, so Page.qml must
        // give Page.
        QCOMPARE(QString::fromUtf8(page->metaObject()->className()).section(QLatin1Char('_'), 0, 0),
            screen.stepView().chopped(4));
        saveScreenshot(item, QString::fromLatin1(QTest::currentDataTag()));
    }

    // Dialogs asked for by the screens above.
    void dialogsLoad_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("reset dialog") << QStringLiteral("ResetSoftwareDialog.qml");
        QTest::newRow("pass phrase dialog") << QStringLiteral("PassphraseDialog.qml");
    }
    void dialogsLoad()
    {
        QFETCH(QString, dialog);
        DialogService dialogs;
        QQmlEngine engine;
        QList<QQmlError> warnings;
        // Engine warnings are collected because QML binding errors do not fail creation on their
        // own.
        connect(&engine, &QQmlEngine::warnings, this,
            [&warnings](const QList<QQmlError> &list) { warnings += list; });
        // Each dialog is created from the resource path with the service and a data map whose
        // replacing flag is true, as the passphrase dialog receives when a passphrase exists.
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kestrova/") + dialog));
        std::unique_ptr<QObject> object(component.createWithInitialProperties(
            { { QStringLiteral("service"), QVariant::fromValue(&dialogs) },
                { QStringLiteral("data"), QVariantMap { { QStringLiteral("replacing"), true } } } }));
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("closePolicy").toInt(), 0x010); // Popup.CloseOnEscape only
        // Pending events are processed so that warnings raised after creation reach the list
        // before it is checked.
        QCoreApplication::processEvents();
        QVERIFY2(
            warnings.isEmpty(), qPrintable(warnings.isEmpty() ? QString() : warnings.first().toString()));
    }
};

QTEST_MAIN(TestViews)
#include "tst_views.moc"
