#include "AppTestSupport.h"
#include "DatabaseImportScreen.h"
#include "ExamScreen.h"
#include "HomeScreen.h"
#include "ReceiptScreen.h"
#include "TestDatabase.h"
#include "TimeSource.h"
#include "WelcomeScreen.h"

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
    }
    void viewsLoad()
    {
        QFETCH(QString, view);
        TestEnvironment environment;
        ManualTimeSource time;
        TimeSource::setInstance(&time);
        ScreenHarness harness;
        std::unique_ptr<Screen> screen;
        if (view.endsWith(QLatin1String("HomeScreen.qml")))
            screen = std::make_unique<HomeScreen>(harness.context());
        else if (view.endsWith(QLatin1String("WelcomeScreen.qml")))
            screen = std::make_unique<WelcomeScreen>(harness.context());
        else if (view.endsWith(QLatin1String("ReceiptScreen.qml")))
            screen = std::make_unique<ReceiptScreen>(harness.context());
        else if (view.endsWith(QLatin1String("DatabaseImportScreen.qml")))
            screen = std::make_unique<DatabaseImportScreen>(harness.context());
        else
            screen = std::make_unique<ExamScreen>(harness.context());
        screen->opened();
        time.advance(1000);
        QQmlEngine engine;
        QQuickItem *item = loadView(engine, view, screen.get());
        QVERIFY(item);
        saveScreenshot(item, QString::fromLatin1(QTest::currentDataTag()));
        TimeSource::setInstance(nullptr);
    }
};

QTEST_MAIN(TestViews)
#include "tst_views.moc"
