/*
 * Tests the shared local database handle returned by LocalDB::getDB. A message handler captures
 * lines logged under the kestrova.db category while the database opens, so each test can check the
 * logging on first open, after closeDatabase and after a changed user version. Each test builds
 * its own TestEnvironment first. The capture handler is installed only around the getDB call under
 * test, and the previous handler is put back right after it.
 */
#include "Error.h"
#include "LocalDB.h"
#include "TestDatabase.h"

#include <QFile>
#include <QTest>

namespace {
// Collects the debug lines of the database category.
QStringList s_lines;
// Installed through qInstallMessageHandler, it replaces the default handler while active, so
// messages of other categories are dropped rather than printed.
void collect(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // context.category is a C string; wrapping it in QByteArray compares the text, not the
    // pointer.
    if (QByteArray(context.category) == "kestrova.db")
        s_lines.append(message);
}
} // namespace

class TestLocalDB : public QObject
{
    Q_OBJECT

private slots:
    void firstOpenLogsPathOnce()
    {
        TestEnvironment environment;
        // s_lines is shared by every test, so it is emptied before each capture.
        s_lines.clear();
        const auto previous = qInstallMessageHandler(collect);
        const auto first = LocalDB::getDB();
        // The second call must hand back the same object and log nothing, which shows the open
        // handle is reused.
        const auto second = LocalDB::getDB();
        qInstallMessageHandler(previous);

        QCOMPARE(first.get(), second.get());
        // The exact list is the four banner lines and nothing else, so any further logging in this
        // category on first open breaks the test.
        QCOMPARE(s_lines,
                 QStringList({QStringLiteral("========================================"), QStringLiteral("LOCAL DATABASE"),
                              QStringLiteral("DB PATH USED: ") + environment.databasePath(),
                              QStringLiteral("========================================")}));
        QCOMPARE(first->userVersion(), 2);
        QVERIFY(QFile::exists(environment.databasePath()));
    }

    void reopensAfterCloseAndUpgradesVersionOne()
    {
        TestEnvironment environment;
        // The version is lowered and the handle closed, so the next getDB must reopen and run its
        // version check again.
        LocalDB::getDB()->setUserVersion(1);
        LocalDB::closeDatabase();

        s_lines.clear();
        const auto previous = qInstallMessageHandler(collect);
        const auto reopened = LocalDB::getDB();
        qInstallMessageHandler(previous);

        QVERIFY(reopened->isOpen());
        QVERIFY(s_lines.contains(QStringLiteral("LOCAL DATABASE VERSION UPGRADE: 1 -> 2")));
        QCOMPARE(reopened->userVersion(), 2);
    }

    void higherVersionIsSetBackWithoutUpgradeLine()
    {
        TestEnvironment environment;
        // A version above 2 is set back to 2 on reopening, but no line containing UPGRADE may be
        // logged.
        LocalDB::getDB()->setUserVersion(5);
        LocalDB::closeDatabase();
        s_lines.clear();
        const auto previous = qInstallMessageHandler(collect);
        const auto reopened = LocalDB::getDB();
        qInstallMessageHandler(previous);
        QCOMPARE(reopened->userVersion(), 2);
        QVERIFY(!s_lines.join(QLatin1Char('\n')).contains(QStringLiteral("UPGRADE")));
    }

    // Without a fixture the database has no tables, so the query fails in the engine and its own
    // text must reach DatabaseError.
    void queryOnEmptyDatabaseReportsEngineError()
    {
        TestEnvironment environment;
        try {
            LocalDB::loginStudent(QStringLiteral("KST/001"));
            QFAIL("expected a failure");
        } catch (const DatabaseError &error) {
            QVERIFY(error.message().contains(QStringLiteral("no such table")));
        }
    }

    void rowsKeepTypesAndColumnOrder()
    {
        TestEnvironment environment;
        // The fixture provides the students the lookup reads.
        environment.loadFixture(QStringLiteral("school_small.sql"));
        const auto row = LocalDB::loginStudent(QStringLiteral("KST/004"));
        QVERIFY(row);
        QCOMPARE(row->keys().first(), QStringLiteral("student_id"));
        QCOMPARE(row->keys().mid(row->size() - 4),
                 QStringList({QStringLiteral("username"), QStringLiteral("role"), QStringLiteral("class_name"),
                              QStringLiteral("dept_name")}));
        // student_id comes back as a double rather than an integer, and the test pins that type.
        QCOMPARE(row->value(QStringLiteral("student_id")).typeId(), int(QMetaType::Double));
        QCOMPARE(row->value(QStringLiteral("class_name")).toString(), QStringLiteral("JSS 1"));
        // The lookup is case-sensitive: the lower-case registration number finds no row.
        QVERIFY(!LocalDB::loginStudent(QStringLiteral("kst/001")));
    }
};

QTEST_GUILESS_MAIN(TestLocalDB)
#include "tst_localdb.moc"
