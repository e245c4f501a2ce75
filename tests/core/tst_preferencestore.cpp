/*
 * Tests PreferenceStore, a keyed store of typed values kept in a JSON file. Each test opens a
 * store on a path inside a QTemporaryDir and writes through the setters. A second store is then
 * opened on the same path to see what reached the file. The typed getters return an empty optional
 * for a key that is missing or holds another type. Other cases cover removal, a corrupt file that
 * is set aside, a write that fails without changing memory, and the format of the exam order key.
 */
#include "Error.h"
#include "PreferenceStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPreferenceStore : public QObject
{
    Q_OBJECT

private slots:
    void typedValuesSurviveReopening()
    {
        QTemporaryDir dir;
        // The sub folder does not exist yet, so opening or the first write must create it.
        const QString path = dir.filePath(QStringLiteral("sub/preferences.json"));
        PreferenceStore store;
        store.open(path);
        store.setBool(QStringLiteral("installed"), true);
        // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so it only round-trips
        // if the store keeps it as a 64-bit integer.
        store.setInt(QStringLiteral("student_id"), 9007199254740993LL);
        store.setString(QStringLiteral("domain"), QStringLiteral("https://school.example"));
        store.setStringList(QStringLiteral("exam_order_1_2_exam"), {QStringLiteral("3"), QStringLiteral("1")});
        // An empty list must read back as present and empty, not as absent.
        store.setStringList(QStringLiteral("empty"), {});

        PreferenceStore reopened;
        reopened.open(path);
        QCOMPARE(reopened.getBool(QStringLiteral("installed")), std::optional<bool>(true));
        QCOMPARE(reopened.getInt(QStringLiteral("student_id")), std::optional<qint64>(9007199254740993LL));
        QCOMPARE(reopened.getString(QStringLiteral("domain")), std::optional<QString>(QStringLiteral("https://school.example")));
        QCOMPARE(reopened.getStringList(QStringLiteral("exam_order_1_2_exam")),
                 std::optional<QStringList>({QStringLiteral("3"), QStringLiteral("1")}));
        QCOMPARE(reopened.getStringList(QStringLiteral("empty")), std::optional<QStringList>(QStringList()));
        // A value of another type reads as absent.
        QVERIFY(!reopened.getBool(QStringLiteral("domain")));
        QVERIFY(!reopened.getInt(QStringLiteral("missing")));
    }

    void removeDeletesOnlyThatKey()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        PreferenceStore store;
        store.open(path);
        store.setBool(QStringLiteral("installed"), true);
        store.setInt(QStringLiteral("user_id"), 5);
        store.remove(QStringLiteral("installed"));
        // Removing a key that was never set must not throw or touch the other keys.
        store.remove(QStringLiteral("never_there"));

        PreferenceStore reopened;
        reopened.open(path);
        QVERIFY(!reopened.contains(QStringLiteral("installed")));
        QCOMPARE(reopened.getInt(QStringLiteral("user_id")), std::optional<qint64>(5));
    }

    void corruptFileIsSetAsideAndStoreStartsEmpty()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Truncated JSON, so parsing the file fails.
        file.write("{\"installed\": tru");
        file.close();

        PreferenceStore store;
        // The test also fails if open does not emit this warning.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Preference store unreadable")));
        store.open(path);
        QVERIFY(store.keys().isEmpty());
        // The unreadable file is renamed with a .corrupt- suffix rather than deleted, and exactly
        // one such file must exist.
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("preferences.json.corrupt-*")});
        QCOMPARE(aside.size(), 1);

        // After recovery, writes must go to the original path again.
        store.setBool(QStringLiteral("installed"), true);
        PreferenceStore reopened;
        reopened.open(path);
        QCOMPARE(reopened.getBool(QStringLiteral("installed")), std::optional<bool>(true));
    }

    void failedWriteKeepsEarlierValue()
    {
        QTemporaryDir dir;
        // The store's folder is a file, so no temporary file can be created next to it.
        QFile blocker(dir.filePath(QStringLiteral("blocked")));
        // A plain file named blocked now sits where the store needs a folder.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        PreferenceStore store;
        store.open(dir.filePath(QStringLiteral("blocked/preferences.json")));
        // The setter throws when the file cannot be written, and the value must not stay in memory
        // afterwards either.
        QVERIFY_THROWS_EXCEPTION(KestrovaError, store.setBool(QStringLiteral("installed"), true));
        QVERIFY(!store.contains(QStringLiteral("installed")));
    }

    void examOrderKey()
    {
        // Built as exam_order_, then both numbers and the kind, joined by underscores.
        QCOMPARE(PreferenceKeys::examOrder(12, 345, QStringLiteral("first_ca")),
                 QStringLiteral("exam_order_12_345_first_ca"));
    }
};

QTEST_GUILESS_MAIN(TestPreferenceStore)
#include "tst_preferencestore.moc"
