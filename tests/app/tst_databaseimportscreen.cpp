/*
 * Drives DatabaseImportScreen with a fake importer and a dialog service that is answered in code.
 * The tests check the status messages, the importing flag, the package card and the completion
 * dialog. importDatabase returns while the import is still running, so each test polls with QTRY
 * for isImporting to fall. fileRequested is answered with a chosen URL or an empty QVariant. Every
 * dialog request is recorded in m_dialogs.
 */
#include "AppTestSupport.h"
#include "DatabaseImportScreen.h"
#include "TestDatabase.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace {

// A successful result with fixed totals; only the package id varies, and a test reads totalRows
// 120 back from the dialog data.
DatabaseImportResult succeeded(std::optional<QString> packageId)
{
    DatabaseImportResult result;
    result.success = true;
    result.message = QStringLiteral("Database imported successfully.");
    result.packageId = std::move(packageId);
    result.tableCount = 3;
    result.totalRows = 120;
    result.imageCount = 2;
    return result;
}

// An importer that reports the steps of a real import and answers `result`, or the
// cancellation failure when no file was chosen.
DatabaseImportScreen::Importer fakeImporter(const DatabaseImportResult &result, QStringList *seenFiles)
{
    // The first report comes before the file check, so even a cancelled choice reports a step. The
    // file is recorded only when one was given, which lets tests count the imports that actually
    // ran.
    return [result, seenFiles](const std::optional<QString> &file, const ProgressReport &report) {
        report(QStringLiteral("Select the database package..."));
        if (!file)
            return DatabaseImportResult::failure(QStringLiteral("No package was selected."));
        seenFiles->append(*file);
        report(QStringLiteral("Reading encrypted package..."));
        report(QStringLiteral("Verifying imported database..."));
        return result;
    };
}

} // namespace

class TestDatabaseImportScreen : public QObject
{
    Q_OBJECT

    // Answers every file request with `answer` and records the dialogs asked for.
    void answerDialogs(ScreenHarness &harness, const QVariant &fileAnswer)
    {
        // The answer is given straight from the signal, so the screen receives its file as soon as
        // it asks.
        connect(&harness.dialogs, &DialogService::fileRequested, &harness.dialogs,
                [&harness, fileAnswer](int id) { harness.dialogs.answer(id, fileAnswer); });
        connect(&harness.dialogs, &DialogService::dialogRequested, &harness.dialogs,
                [this](int, const QString &kind, const QVariantMap &data) { m_dialogs.append({kind, data}); });
    }

    QList<std::pair<QString, QVariantMap>> m_dialogs;

private slots:
    // m_dialogs belongs to the test object and outlives each test, so it is emptied before every
    // one.
    void init() { m_dialogs.clear(); }

    void successShowsTotalsAndReadyBadge()
    {
        TestEnvironment environment;
        ScreenHarness harness;
        answerDialogs(harness, QUrl::fromLocalFile(QStringLiteral("/tmp/school.vqd")));
        QStringList files;
        DatabaseImportScreen screen(harness.context(), fakeImporter(succeeded(QStringLiteral("PKG-7")), &files));
        // Before any import, the screen already reports a ready database.
        QCOMPARE(screen.statusMessage(), QStringLiteral("Your offline database is ready."));

        QStringList statuses;
        // Each changed emission records the current message, giving the sequence of statuses the
        // import went through.
        connect(&screen, &DatabaseImportScreen::changed, &screen,
                [&] { statuses.append(screen.statusMessage()); });
        screen.importDatabase();
        // The flag is still set right after the call, because the import finishes later.
        QVERIFY(screen.isImporting());
        QTRY_VERIFY(!screen.isImporting());

        QCOMPARE(files, QStringList({QStringLiteral("/tmp/school.vqd")}));
        // The first status is the screen's own prompt, not the importer's first report. The
        // second-to-last one is the importer's final step.
        QCOMPARE(statuses.first(), QStringLiteral("Please select the encrypted database package..."));
        QVERIFY(statuses.contains(QStringLiteral("Reading encrypted package...")));
        QCOMPARE(statuses.at(statuses.size() - 2), QStringLiteral("Verifying imported database..."));
        QCOMPARE(screen.statusMessage(), QStringLiteral("Database successfully recreated."));
        QVERIFY(screen.lastImportSucceeded());
        QCOMPARE(screen.packageId(), QStringLiteral("PKG-7"));
        QCOMPARE(m_dialogs.size(), 1);
        QCOMPARE(m_dialogs.first().first, QStringLiteral("ImportCompleteDialog"));
        // The completion dialog carries the importer's totals in its data.
        QCOMPARE(m_dialogs.first().second.value(QStringLiteral("totalRows")).toLongLong(), 120);
    }

    void cancelledChoiceEndsWithMessageAndNoDialog()
    {
        TestEnvironment environment;
        ScreenHarness harness;
        // An empty QVariant stands for a cancelled choice, so the importer receives no file.
        answerDialogs(harness, QVariant());
        QStringList files;
        DatabaseImportScreen screen(harness.context(), fakeImporter(succeeded({}), &files));
        screen.importDatabase();
        QTRY_VERIFY(!screen.isImporting());
        // The importer's failure message becomes the status, and no completion dialog opens.
        QCOMPARE(screen.statusMessage(), QStringLiteral("No package was selected."));
        QVERIFY(!screen.lastImportSucceeded());
        QVERIFY(files.isEmpty());
        QVERIFY(m_dialogs.isEmpty());
    }

    void secondImportClearsPackageCardAtOnce()
    {
        TestEnvironment environment;
        ScreenHarness harness;
        answerDialogs(harness, QUrl::fromLocalFile(QStringLiteral("/tmp/a.vqd")));
        QStringList files;
        DatabaseImportScreen screen(harness.context(), fakeImporter(succeeded({}), &files));
        screen.importDatabase();
        QTRY_VERIFY(!screen.isImporting());
        // With no package id, the card shows "-".
        QCOMPARE(screen.packageId(), QStringLiteral("-"));
        // Starting again clears the previous success at once, before the new import finishes.
        screen.importDatabase();
        QVERIFY(!screen.lastImportSucceeded());
        screen.importDatabase(); // ignored while importing
        QTRY_VERIFY(!screen.isImporting());
        // Two files, not three, show that the call made while importing started nothing.
        QCOMPARE(files.size(), 2);
    }

    void resultAfterPageClosedIsDropped()
    {
        TestEnvironment environment;
        ScreenHarness harness;
        answerDialogs(harness, QUrl::fromLocalFile(QStringLiteral("/tmp/a.vqd")));
        QStringList files;
        // Allocated on the heap, so it can be deleted after the import has run rather than at
        // scope exit.
        auto *screen = new DatabaseImportScreen(harness.context(), fakeImporter(succeeded({}), &files));
        screen->importDatabase();
        // The page is closed while the import runs. The importer still receives the file, but its
        // result must not be applied.
        screen->markClosed();
        QTRY_COMPARE(files.size(), 1);
        // The short wait gives a late result time to arrive. isImporting staying true and the
        // absence of any dialog show that it was dropped.
        QTest::qWait(50);
        QVERIFY(screen->isImporting());
        QVERIFY(m_dialogs.isEmpty());
        delete screen;
    }
};

QTEST_MAIN(TestDatabaseImportScreen)
#include "tst_databaseimportscreen.moc"
