/*
 * Tests the settings screen's status tiles, its reset flow and the package passphrase, answering
 * dialogs through the dialog service as a user would. SettingsPage opens the screen above the home
 * page and records every dialogRequested emission. Each emission's arguments are read as request
 * id, dialog kind and data map, and answer replies to the latest request by its id.
 */
#include "AppTestSupport.h"
#include "PackagePassphrase.h"
#include "PreferenceStore.h"
#include "SettingsScreen.h"
#include "TestDatabase.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

// A settings page opened from the home page, with the dialogs it asks for recorded.
struct SettingsPage
{
    ScreenHarness harness;
    SettingsScreen *screen = nullptr;
    // The spy is declared after the harness so that it is created after the dialog service it
    // watches, since members are initialized in declaration order.
    QSignalSpy requested { &harness.dialogs, &DialogService::dialogRequested };

    SettingsPage()
    {
        harness.navigator.replaceAll(Route::Home);
        screen = static_cast<SettingsScreen *>(harness.navigator.push(Route::Settings));
    }
    // Answers the last dialog asked for, which must be of `kind`.
    void answer(const QString &kind, const QVariant &value)
    {
        // Argument 1 of the latest request must name the expected dialog, and argument 0 is the id
        // passed back with the answer.
        QVERIFY(!requested.isEmpty());
        QCOMPARE(requested.last().at(1).toString(), kind);
        harness.dialogs.answer(requested.last().at(0).toInt(), value);
    }
};

class TestSettingsScreen : public QObject
{
    Q_OBJECT

private slots:
    void tilesShowTheStore()
    {
        TestEnvironment environment;
        {
            SettingsPage page;
            QCOMPARE(page.screen->serverText(), QStringLiteral("Not configured"));
            QCOMPARE(page.screen->installationText(), QStringLiteral("Not installed"));
            QCOMPARE(page.screen->administratorText(), QStringLiteral("Not verified"));
        }
        PreferenceStore &store = PreferenceStore::instance();
        store.setString(PreferenceKeys::domain, QStringLiteral("https://school.example"));
        store.setBool(PreferenceKeys::installed, true);
        store.setBool(PreferenceKeys::adminVerified, true);
        SettingsPage page;
        QCOMPARE(page.screen->serverText(), QStringLiteral("https://school.example"));
        QCOMPARE(page.screen->installationText(), QStringLiteral("Active"));
        QCOMPARE(page.screen->administratorText(), QStringLiteral("Verified"));
    }

    void resetRemovesInstallationKeysOnly_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("reset");
        QTest::newRow("cancel") << QVariant(false) << false;
        QTest::newRow("closed without answer") << QVariant() << false;
        QTest::newRow("confirmed") << QVariant(true) << true;
    }
    void resetRemovesInstallationKeysOnly()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, reset);
        TestEnvironment environment;
        PreferenceStore &store = PreferenceStore::instance();
        store.setBool(PreferenceKeys::installed, true);
        store.setString(PreferenceKeys::domain, QStringLiteral("https://school.example"));
        store.setBool(PreferenceKeys::adminVerified, true);
        store.setBool(PreferenceKeys::isLoggedIn, true);
        store.setInt(PreferenceKeys::studentId, 7);
        store.setInt(PreferenceKeys::userId, 101);
        store.setString(PreferenceKeys::studentName, QStringLiteral("Ada Obi"));
        store.setString(PreferenceKeys::registrationNumber, QStringLiteral("KST/001"));
        store.setInt(PreferenceKeys::studentClassId, 3);
        store.setInt(PreferenceKeys::studentDepartmentId, 2);
        const QString order = PreferenceKeys::examOrder(12, 101, QStringLiteral("first_ca"));
        store.setStringList(order, { QStringLiteral("5"), QStringLiteral("2") });
        const QStringList session { QStringLiteral("registration_number"), QStringLiteral("student_class_id"),
            QStringLiteral("student_department_id"), QStringLiteral("student_id"),
            QStringLiteral("student_name"), QStringLiteral("user_id") };
        // Checks the stored key names before the reset: six session keys, the exam order key and
        // the four installation keys.
        QStringList before = session
            + QStringList { order, QStringLiteral("installed"), QStringLiteral("domain"),
                  QStringLiteral("admin_verified"), QStringLiteral("is_logged_in") };
        before.sort();
        QStringList keys = store.keys();
        keys.sort();
        QCOMPARE(keys, before);

        SettingsPage page;
        page.screen->resetSoftware();
        // resetSoftware only asks for ResetSoftwareDialog; the store changes, if at all, only when
        // the answer arrives.
        QCOMPARE(page.requested.size(), 1);
        QCOMPARE(store.keys().size(), before.size()); // nothing happens before the answer
        page.answer(QStringLiteral("ResetSoftwareDialog"), answer);

        // Confirming removes exactly installed, domain, admin_verified and is_logged_in; a cancel
        // or a null answer keeps every key.
        QStringList after = reset ? session + QStringList { order } : before;
        after.sort();
        keys = store.keys();
        keys.sort();
        QCOMPARE(keys, after);
        // The exam order list keeps its contents in every row.
        QCOMPARE(store.getStringList(order),
            std::optional<QStringList>({ QStringLiteral("5"), QStringLiteral("2") }));
        // A confirmed reset replaces the stack with the welcome page, and the settings screen is
        // then no longer shown.
        QCOMPARE(page.harness.navigator.routes(),
            reset ? QList<Route>({ Route::Welcome }) : QList<Route>({ Route::Home, Route::Settings }));
        QCOMPARE(page.screen->isShown(), !reset);
    }

    void passphraseIsStoredProtected()
    {
        TestEnvironment environment;
        // With the variable cleared, only the file can make a passphrase configured.
        qunsetenv("KESTROVA_PACKAGE_PASSPHRASE");
        SettingsPage page;
        QVERIFY(!page.screen->passphraseConfigured());

        page.screen->changePassphrase();
        // A null answer, as from a dialog closed without input, writes no file.
        page.answer(QStringLiteral("PassphraseDialog"), QVariant());
        QVERIFY(!QFile::exists(PackagePassphrase::filePath()));

        for (const QString &phrase :
            { QStringLiteral("first phrase"), QStringLiteral(" zweite Passphrase ✓ ") }) {
            page.screen->changePassphrase();
            page.answer(QStringLiteral("PassphraseDialog"), phrase);
            QVERIFY(page.screen->passphraseConfigured());
            QCOMPARE(PackagePassphrase::value(), std::optional<QByteArray>(phrase.toUtf8()));
            QFile file(PackagePassphrase::filePath());
            // User bits are masked out because Qt reports them for the current user alongside the
            // owner bits; what remains must be owner read and write only, with no group, other or
            // execute access.
            QCOMPARE(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        // The second request was made with a passphrase already set, so its data carries replacing
        // true.
        QCOMPARE(page.requested.last().at(2).toMap().value(QStringLiteral("replacing")), QVariant(true));
    }

    void passphraseFromEnvironmentCounts()
    {
        TestEnvironment environment;
        qputenv("KESTROVA_PACKAGE_PASSPHRASE", "from the environment");
        SettingsPage page;
        QVERIFY(page.screen->passphraseConfigured());
        // The variable is unset again so that later tests do not see it.
        qunsetenv("KESTROVA_PACKAGE_PASSPHRASE");
    }
};

QTEST_MAIN(TestSettingsScreen)
#include "tst_settingsscreen.moc"
