/*
 * Tests the home page: the server chip text, the module cards that open their routes, and the
 * static layout helpers that pick a column count and a card width from the available width.
 */
#include "AppTestSupport.h"
#include "HomeScreen.h"
#include "PreferenceStore.h"
#include "TestDatabase.h"

#include <QTest>

class TestHomeScreen : public QObject
{
    Q_OBJECT

private slots:
    void serverChipShowsDomainOrNoServer()
    {
        TestEnvironment environment;
        ScreenHarness harness;
        auto *home = static_cast<HomeScreen *>(harness.navigator.replaceAll(Route::Home));
        QCOMPARE(home->serverChipText(), QStringLiteral("No server connected"));

        // The domain is changed after the page exists, to show that the chip reads it only when
        // the page is created.
        PreferenceStore::instance().setString(PreferenceKeys::domain, QStringLiteral("https://school.example"));
        // Read once when the page opens: the open page keeps its value.
        QCOMPARE(home->serverChipText(), QStringLiteral("No server connected"));
        auto *again = static_cast<HomeScreen *>(harness.navigator.replaceAll(Route::Home));
        QCOMPARE(again->serverChipText(), QStringLiteral("https://school.example"));
    }

    // Checks cards 1 and 2 of the four modules. The route is carried as an int in the data table.
    void modulesOpenTheirPages_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("route");
        QTest::newRow("Receipt System") << 1 << int(Route::Receipt);
        QTest::newRow("Exam System") << 2 << int(Route::Exam);
    }
    void modulesOpenTheirPages()
    {
        QFETCH(int, index);
        QFETCH(int, route);
        TestEnvironment environment;
        ScreenHarness harness;
        auto *home = static_cast<HomeScreen *>(harness.navigator.replaceAll(Route::Home));
        home->openModule(index);
        QCOMPARE(harness.navigator.routes(), QList<Route>({Route::Home, Route(route)}));
        QCOMPARE(home->modules().size(), 4);
        QCOMPARE(home->modules().at(index).toMap().value(QStringLiteral("title")).toString(),
                 index == 1 ? QStringLiteral("Receipt System") : QStringLiteral("Exam System"));
    }

    void cardColumnsSwitchAt1100()
    {
        // Example: width 1100 gives 2 columns, and 1099.5, just under it, gives 1.
        QCOMPARE(HomeScreen::columnCount(1100), 2);
        QCOMPARE(HomeScreen::columnCount(1099.5), 1);
        // Two columns share the width minus 15: (1100 − 15) / 2 = 542.5. A single column takes the
        // full 900.
        QCOMPARE(HomeScreen::cardWidth(1100), (1100 - 15) / 2.0);
        QCOMPARE(HomeScreen::cardWidth(900), 900.0);
    }
};

QTEST_MAIN(TestHomeScreen)
#include "tst_homescreen.moc"
