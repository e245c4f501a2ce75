/*
 * Tests DatabasePackageImporter::importPackage in process. The pass phrase is set through
 * PackagePassphrase::setOverride before each test and cleared after it. import collects every
 * progress text next to the result, and each test works in its own TestEnvironment. The failure
 * table pairs damaged packages with their exact messages: altered changes a document after sealing
 * so the checksum breaks, and resealed changes it before sealing so that only content rules can
 * refuse it. Each failure must leave the old database, backups and temporary files untouched.
 * Other tests cover accepted envelope variants, pass phrase sources, the full success path with
 * backups, worker-thread use, a large package and how row values are stored.
 */
#include "DatabasePackageImporter.h"
#include "LocalDB.h"
#include "PackageCipher.h"
#include "PackageDocument.h"
#include "PackageFixture.h"
#include "PackageMaker.h"
#include "PackagePassphrase.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>
#include <QtConcurrent>

using namespace PackageFixture;

namespace {

// A sealed document, altered, encrypted.
template<typename Change> std::string altered(Change change)
{
    // sealed fills in the checksum first, so any change made here leaves a carried checksum that
    // no longer matches.
    OrderedJson plain = sealed(document());
    change(plain);
    return envelope(plain.dump());
}

template<typename Change> std::string resealed(Change change)
{
    // The change happens before package seals the document, so the checksum is valid and only the
    // content checks can refuse it.
    OrderedJson plain = document();
    change(plain);
    return package(plain);
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    // A file that can't be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray base64Of(const std::string &bytes)
{
    // Base64-encodes raw bytes, used to put a cut tag or a changed ciphertext back into the
    // envelope.
    return QByteArray::fromStdString(bytes).toBase64();
}

} // namespace

class TestPackageImport : public QObject
{
    Q_OBJECT

    struct Run
    {
        DatabaseImportResult result;
        QStringList progress;
    };

    static Run import(const std::optional<QString> &path)
    {
        Run run;
        // The callback appends in call order, which the tests compare against exact lists.
        run.result = DatabasePackageImporter::importPackage(
            path, [&run](const QString &text) { run.progress.append(text); });
        return run;
    }

    static QStringList leftovers(const TestEnvironment &environment)
    {
        // Lists school.db.* files in the data folder, hidden ones included; none may be left after
        // any import, whether it succeeds or fails.
        return QDir(environment.dataDir())
            .entryList({ QStringLiteral("school.db.*") }, QDir::Files | QDir::Hidden);
    }

private slots:
    // Each test starts with the fixture pass phrase as the override; cleanup clears it so that a
    // test which changes it can't affect the next.
    void init() { PackagePassphrase::setOverride(passphrase); }
    void cleanup() { PackagePassphrase::setOverride(std::nullopt); }

    void failingImportsLeaveTheDatabaseUntouched_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const auto row = [](const char *name, const std::string &bytes, const QString &message) {
            QTest::newRow(name) << QByteArray::fromStdString(bytes) << message;
        };
        // good is a valid package; the envelope rows below change one of its members at a time.
        const std::string good = package(document());
        const QString decryption = QStringLiteral("Unable to decrypt package. Make sure the encryption "
                                                  "secret and package format match the online system.");
        const QString verification
            = QStringLiteral("Package verification failed. The file may be damaged or modified.");

        row("not JSON", "VQD\x01", QStringLiteral("Invalid JSON at position 0: unexpected character."));
        // Offset 13 is the byte 0xC3 inside the format string.
        row("malformed UTF-8", "{\"format\":\"VQ\xC3\"}",
            QStringLiteral("Invalid JSON at position 13: malformed UTF-8."));
        // Valid JSON that is not an object fails the envelope check.
        row("top level array", "[1,2]", QStringLiteral("Invalid VQD package format."));
        row("format in lower case", withEnvelopeMember(good, "format", "vqd"),
            QStringLiteral("This is not a valid Kestrova package."));
        row("format version 2", withEnvelopeMember(good, "format_version", 2),
            QStringLiteral("Unsupported package format version: 2"));
        // A real 1.0 is not taken as an integer version, so it is reported as 0, the same as a
        // missing version.
        row("format version 1.0", withEnvelopeMember(good, "format_version", 1.0),
            QStringLiteral("Unsupported package format version: 0"));
        OrderedJson withoutVersion = OrderedJson::parse(good);
        withoutVersion.erase("format_version");
        row("format version missing", withoutVersion.dump(),
            QStringLiteral("Unsupported package format version: 0"));
        row("other algorithm", withEnvelopeMember(good, "algorithm", "AES-128-CBC"),
            QStringLiteral("Unsupported encryption algorithm."));

        // A wrong pass phrase gets the same decryption message as a damaged file.
        row("other pass phrase", envelope(PackageMaker::sealDocument(document().dump()), "another secret"),
            decryption);
        const OrderedJson parsed = OrderedJson::parse(good);
        // The tag is decoded from Base64 so it can be cut to 12 raw bytes and encoded again.
        const std::string tag
            = QByteArray::fromBase64(QByteArray::fromStdString(parsed["tag"].get<std::string>()))
                  .toStdString();
        row("tag cut to 12 bytes", withEnvelopeMember(good, "tag", base64Of(tag.substr(0, 12)).toStdString()),
            decryption);
        std::string ciphertext
            = QByteArray::fromBase64(QByteArray::fromStdString(parsed["ciphertext"].get<std::string>()))
                  .toStdString();
        // Flipping a single bit in the middle of the ciphertext must make authentication fail.
        ciphertext[ciphertext.size() / 2] ^= 1;
        row("ciphertext changed", withEnvelopeMember(good, "ciphertext", base64Of(ciphertext).toStdString()),
            decryption);
        row("ciphertext not Base64", withEnvelopeMember(good, "ciphertext", "not base64!"), decryption);
        // Plaintexts that decrypt but are not a JSON object also get the decryption message.
        row("plaintext is an array", envelope("[1,2,3]"), decryption);
        row("plaintext is not JSON", envelope("{\"status\":"), decryption);

        // status is not part of the checksummed text, and the header checks run before
        // verification, so changes made after sealing still reach these messages.
        row("unsuccessful status", altered([](OrderedJson &plain) { plain["status"] = "error"; }),
            QStringLiteral("Database package reports an unsuccessful status."));
        row("header is a text", altered([](OrderedJson &plain) { plain["package"] = "v1"; }),
            QStringLiteral("Expected an object, found a string."));
        row("package version 2",
            resealed([](OrderedJson &plain) { plain["package"]["package_version"] = 2; }),
            QStringLiteral("Unsupported database package version: 2"));
        // A version given as text counts as 0.
        row("package version one",
            resealed([](OrderedJson &plain) { plain["package"]["package_version"] = "one"; }),
            QStringLiteral("Unsupported database package version: 0"));
        row("database version missing",
            resealed([](OrderedJson &plain) { plain["package"].erase("database_version"); }),
            QStringLiteral("Unsupported database version: 0"));
        // A null schema is treated like a missing one.
        row("schema missing", resealed([](OrderedJson &plain) { plain.erase("schema"); }),
            QStringLiteral("Package is missing database schema."));
        row("schema null", resealed([](OrderedJson &plain) { plain["schema"] = nullptr; }),
            QStringLiteral("Package is missing database schema."));
        row("data missing", resealed([](OrderedJson &plain) { plain.erase("data"); }),
            QStringLiteral("Package is missing database data."));

        // The checksum must match exactly: a missing, empty, upper-case or wrongly computed value
        // all get the same verification message.
        row("checksum missing", altered([](OrderedJson &plain) { plain["package"].erase("checksum"); }),
            verification);
        row("checksum empty", altered([](OrderedJson &plain) { plain["package"]["checksum"] = ""; }),
            verification);
        row("checksum in upper case", altered([](OrderedJson &plain) {
            const std::string checksum = plain["package"]["checksum"].get<std::string>();
            plain["package"]["checksum"] = QByteArray::fromStdString(checksum).toUpper().toStdString();
        }),
            verification);
        // This digest covers a text that keeps package_id, which the canonical text leaves out, so
        // it cannot match.
        row("checksum over the package id", altered([](OrderedJson &plain) {
            OrderedJson copy = plain;
            copy["package"].erase("checksum");
            OrderedJson canonical = { { "package", copy["package"] }, { "schema", copy["schema"] },
                { "data", copy["data"] }, { "question_images", copy["question_images"] } };
            plain["package"]["checksum"] = PackageCipher::sha256Hex(canonical.dump());
        }),
            verification);
        // The canonical text always includes question_images, as null when the member is absent,
        // so a digest over the text without that key fails.
        row("checksum without question_images", altered([](OrderedJson &plain) {
            plain.erase("question_images");
            OrderedJson copy = plain;
            copy["package"].erase("checksum");
            copy["package"].erase("package_id");
            OrderedJson canonical
                = { { "package", copy["package"] }, { "schema", copy["schema"] }, { "data", copy["data"] } };
            plain["package"]["checksum"] = PackageCipher::sha256Hex(canonical.dump());
        }),
            verification);
        // Moving students behind questions changes key order, which the canonical text keeps, so
        // the digest differs even though the content is the same.
        row("keys reordered after sealing", altered([](OrderedJson &plain) {
            OrderedJson students = plain["data"]["students"];
            plain["data"].erase("students");
            plain["data"]["students"] = students;
        }),
            verification);
        row("row changed after sealing",
            altered([](OrderedJson &plain) { plain["data"]["students"][0]["status"] = 0; }), verification);

        // The changes from here on are resealed, so they pass verification and fail only while the
        // new database is built and filled.
        row("table without columns", resealed([](OrderedJson &plain) {
            plain["schema"]["students"]["columns"] = OrderedJson::array();
        }),
            QStringLiteral("Table students has no columns."));
        // SQLite errors on the new database, such as this duplicate key, become the result message
        // unchanged.
        row("duplicate primary key",
            resealed([](OrderedJson &plain) { plain["data"]["students"][1]["student_id"] = 1; }),
            QStringLiteral("UNIQUE constraint failed: students.student_id"));
        // A data table with no schema entry fails on insert, because its table was never created.
        row("row for an undefined table", resealed([](OrderedJson &plain) {
            plain["data"]["ghosts"] = OrderedJson::parse(R"j([{"id":1}])j");
        }),
            QStringLiteral("no such table: ghosts"));
        row("row that is no object", resealed([](OrderedJson &plain) { plain["data"]["students"][1] = 5; }),
            QStringLiteral("Expected an object, found a number."));
        row("index columns as texts", resealed([](OrderedJson &plain) {
            plain["schema"]["students"]["indexes"][0]["columns"]
                = OrderedJson::parse(R"j(["registration_number"])j");
        }),
            QStringLiteral("Expected an object, found a string."));
        // SQLite table names ignore case, so rows under STUDENTS go into students. The count check
        // then finds 3 rows where data.students lists 2.
        row("verification mismatch", resealed([](OrderedJson &plain) {
            plain["data"]["STUDENTS"] = OrderedJson::parse(R"j([{"student_id":9,"full_name":"Extra"}])j");
        }),
            QStringLiteral("Verification failed for table students. Expected 2 rows, found 3."));
    }

    void failingImportsLeaveTheDatabaseUntouched()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("school_small.sql"));
        // Closing the database makes this digest the file state that a failed import must leave
        // unchanged.
        LocalDB::closeDatabase();
        const QByteArray before = fileDigest(environment.databasePath());
        const QString path = QDir(environment.dataDir()).filePath(QStringLiteral("school.vqd"));
        writeFile(path, bytes.toStdString());

        const Run run = import(path);
        QCOMPARE(run.result.message, message);
        QCOMPARE(run.result.success, false);
        QCOMPARE(run.result.packageId, std::nullopt);
        // Every count stays zero on failure.
        QCOMPARE(run.result.tableCount + run.result.totalRows + run.result.imageCount, 0);
        QCOMPARE(fileDigest(environment.databasePath()), before);
        QCOMPARE(leftovers(environment), QStringList());
        // No backups folder is created, since the old database is never replaced.
        QVERIFY(!QDir(QDir(environment.dataDir()).filePath(QStringLiteral("backups"))).exists());
        // The old database still answers queries after the failed import.
        QCOMPARE(
            LocalDB::loginStudent(QStringLiteral("KST/001"))->value(QStringLiteral("full_name")).toString(),
            QStringLiteral("Ada Obi"));
    }

    void envelopeVariantsAreAccepted_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const std::string plaintext = PackageMaker::sealDocument(document().dump());
        const std::string good = PackageMaker::envelope(plaintext, passphrase);
        // A format_version given as the text "1" is accepted, unlike the real 1.0 refused above.
        QTest::newRow("format version as text")
            << QByteArray::fromStdString(withEnvelopeMember(good, "format_version", "1"));
        QTest::newRow("other keys") << QByteArray::fromStdString(
            withEnvelopeMember(good, "created_by", { { "x", 1 } }));
        // Besides the default 12-byte IV, 16-byte and 1-byte IVs are accepted.
        QTest::newRow("16-byte IV") << QByteArray::fromStdString(
            PackageMaker::envelope(plaintext, passphrase, std::string(16, '\x07')));
        QTest::newRow("1-byte IV") << QByteArray::fromStdString(
            PackageMaker::envelope(plaintext, passphrase, "\x01"));
        // Producers that escape the solidus, as some JSON writers do by default.
        std::string escaped = good;
        // Inserts a backslash before each solidus. The search resumes two bytes later, past the
        // backslash and the slash, so no slash is escaped twice.
        for (std::size_t at = escaped.find('/'); at != std::string::npos; at = escaped.find('/', at + 2))
            escaped.insert(at, "\\");
        QTest::newRow("escaped solidus") << QByteArray::fromStdString(escaped);
    }

    void envelopeVariantsAreAccepted()
    {
        QFETCH(QByteArray, bytes);
        TestEnvironment environment;
        const QString path = QDir(environment.dataDir()).filePath(QStringLiteral("school.vqd"));
        writeFile(path, bytes.toStdString());
        const Run run = import(path);
        QVERIFY2(run.result.success, qPrintable(run.result.message));
    }

    void cancelledChoiceReportsOnlyTheFirstStep()
    {
        TestEnvironment environment;
        // A null path stands for a cancelled file choice: only the first progress step runs and no
        // database is created.
        const Run run = import(std::nullopt);
        QCOMPARE(run.result.message, QStringLiteral("No package was selected."));
        QCOMPARE(run.progress, QStringList { QStringLiteral("Select the database package...") });
        QVERIFY(!QFile::exists(environment.databasePath()));
    }

    void missingFileGivesTheFileMessage()
    {
        TestEnvironment environment;
        const Run run = import(QDir(environment.dataDir()).filePath(QStringLiteral("absent.vqd")));
        QCOMPARE(run.result.success, false);
        // The message is the file system's error text for the absent file.
        QCOMPARE(run.result.message, QStringLiteral("No such file or directory"));
    }

    void passphraseNotConfigured()
    {
        TestEnvironment environment;
        // Both the override and the environment variable are cleared, so no pass phrase source is
        // left.
        PackagePassphrase::setOverride(std::nullopt);
        qunsetenv("KESTROVA_PACKAGE_PASSPHRASE");
        const QString path = QDir(environment.dataDir()).filePath(QStringLiteral("school.vqd"));
        writeFile(path, package(document()));
        const Run run = import(path);
        QCOMPARE(run.result.message,
            QStringLiteral("The package pass phrase is not configured on this computer."));
        // The missing pass phrase is found before decryption starts.
        QVERIFY(!run.progress.contains(QStringLiteral("Decrypting database package...")));

        // save writes a file that only its owner can read, and the pass phrase must not appear in
        // preferences.json.
        PackagePassphrase::save(passphrase);
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
            | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(PackagePassphrase::filePath()) & others, QFileDevice::Permissions());
        QVERIFY(QFile::permissions(PackagePassphrase::filePath()) & QFileDevice::ReadOwner);
        QVERIFY(!QFile(QDir(environment.dataDir()).filePath(QStringLiteral("preferences.json"))).exists()
            || !fileContents(QDir(environment.dataDir()).filePath(QStringLiteral("preferences.json")))
                    .contains(passphrase));
        // With the saved file in place, the same package imports.
        QCOMPARE(import(path).result.success, true);

        // The environment variable takes priority over the saved file, so this wrong value makes
        // decryption fail.
        qputenv("KESTROVA_PACKAGE_PASSPHRASE", "the environment wins");
        QCOMPARE(import(path).result.message,
            QStringLiteral("Unable to decrypt package. Make sure the encryption secret and package format "
                           "match the online system."));
        // Unset here because cleanup resets only the override.
        qunsetenv("KESTROVA_PACKAGE_PASSPHRASE");
    }

    void successfulImportReplacesTheDatabase()
    {
        TestEnvironment environment;
        environment.loadFixture(QStringLiteral("school_small.sql"));
        // Reopened, as the application holds it (opening adds the supporting indexes).
        LocalDB::closeDatabase();
        LocalDB::getDB();
        QFile old(environment.databasePath());
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The bytes are read after reopening, so the backup must match the file as the application
        // left it.
        const QByteArray oldBytes = old.readAll();
        old.close();
        const QString path = QDir(environment.dataDir()).filePath(QStringLiteral("school.vqd"));
        writeFile(path, package(document()));

        const Run run = import(path);
        QVERIFY2(run.result.success, qPrintable(run.result.message));
        QCOMPARE(run.result.message, QStringLiteral("Database imported successfully."));
        QCOMPARE(run.result.packageId, QStringLiteral("PKG-2024-001"));
        QCOMPARE(run.result.tableCount, 2);
        QCOMPARE(run.result.totalRows, 5);
        QCOMPARE(run.result.imageCount, 1);
        // Every table is created before any data goes in, and removing the old database after
        // closing it is the final step.
        QCOMPARE(run.progress,
            QStringList({ "Select the database package...", "Reading encrypted package...",
                "Decrypting database package...", "Validating database package...",
                "Verifying package integrity...", "Creating new offline database...",
                "Creating table 1/2: students", "Creating table 2/2: questions",
                "Importing data 1/2: students (2 rows)", "Importing data 2/2: questions (3 rows)",
                "Checking for question images...", "Importing question image: q12.png",
                "Verifying imported database...", "Closing current offline database...",
                "Removing old offline database..." }));

        const auto database = LocalDB::getDB();
        const auto rows = database->query(
            QStringLiteral("SELECT student_id, full_name, status FROM students ORDER BY 1"));
        QCOMPARE(rows.size(), 2);
        // The boolean true in the document is stored as the integer 1.
        QCOMPARE(rows.at(1).value(QStringLiteral("status")), QVariant(qint64(1)));
        // A table not defined in the package must not exist afterwards, so nothing is carried over
        // from the old file.
        QVERIFY(
            !database->queryOne(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'ex_attempts'")));
        QCOMPARE(leftovers(environment), QStringList());

        const QStringList backups
            = QDir(QDir(environment.dataDir()).filePath(QStringLiteral("backups"))).entryList(QDir::Files);
        // Exactly one backup exists, and it holds the old file's bytes.
        QCOMPARE(backups.size(), 1);
        QCOMPARE(fileContents(QDir(QDir(environment.dataDir()).filePath(QStringLiteral("backups")))
                                  .filePath(backups.first())),
            oldBytes);
    }

    void runsOnAWorkerThread()
    {
        TestEnvironment environment;
        const QString path = QDir(environment.dataDir()).filePath(QStringLiteral("school.vqd"));
        writeFile(path, package(document()));
        LocalDB::getDB();
        QStringList progress;
        QThread *importThread = nullptr;
        // The import runs on a QtConcurrent pool thread after the database was opened on this one;
        // result() blocks until it finishes.
        const DatabaseImportResult result = QtConcurrent::run([&] {
            importThread = QThread::currentThread();
            return DatabasePackageImporter::importPackage(
                path, [&](const QString &text) { progress.append(text); });
        }).result();
        QVERIFY2(result.success, qPrintable(result.message));
        QVERIFY(importThread != QThread::currentThread());
        QCOMPARE(progress.last(), QStringLiteral("Removing old offline database..."));
        // This thread reads the new data through LocalDB::getDB after the worker has finished.
        QCOMPARE(LocalDB::getDB()
                     ->queryOne(QStringLiteral("SELECT COUNT(*) AS n FROM questions"))
                     ->value(QStringLiteral("n")),
            QVariant(qint64(3)));
    }

    void newDatabaseStartsAtUserVersionOne()
    {
        TestEnvironment environment;
        const QString path = QDir(environment.dataDir()).filePath(QStringLiteral("school.vqd"));
        writeFile(path, package(document()));
        QVERIFY(import(path).result.success);
        // The file is opened directly through Database::open to read the user version the import
        // set.
        auto database = Database::open(environment.databasePath());
        QCOMPARE(database->userVersion(), 1);
    }

    void onlyTheNewestFiveBackupsAreKept()
    {
        TestEnvironment environment;
        const QString path = QDir(environment.dataDir()).filePath(QStringLiteral("school.vqd"));
        writeFile(path, package(document()));
        // Seven imports into the same folder leave only five backups, so older ones are pruned.
        for (int i = 0; i < 7; ++i)
            QVERIFY(import(path).result.success);
        QCOMPARE(QDir(QDir(environment.dataDir()).filePath(QStringLiteral("backups")))
                     .entryList(QDir::Files)
                     .size(),
            5);
    }

    void largePackageIsDecodedWhole()
    {
        TestEnvironment environment;
        const QString path = QDir(environment.dataDir()).filePath(QStringLiteral("school.vqd"));
        // 4 << 20 puts 4 MiB of text into a single field.
        const std::string large(4 << 20, 'x');
        OrderedJson plain = document();
        plain["data"]["questions"][2]["question"] = large;
        writeFile(path, package(plain));
        QVERIFY(import(path).result.success);
        QCOMPARE(LocalDB::getDB()
                     ->queryOne(QStringLiteral("SELECT length(question) AS n FROM questions WHERE id = 3"))
                     ->value(QStringLiteral("n")),
            QVariant(qint64(large.size())));

        // Padding in the middle of the Base64 text is no Base64.
        OrderedJson envelope = OrderedJson::parse(package(plain));
        std::string ciphertext = envelope["ciphertext"].get<std::string>();
        // size / 2 / 4 * 4 rounds the middle down to a multiple of 4, and 4 more is taken off. For
        // a size of 100 this is 44, and characters 44 to 51 become two whole Base64 groups that
        // each end in padding.
        ciphertext.replace(ciphertext.size() / 2 / 4 * 4 - 4, 8, "AA==AA==");
        envelope["ciphertext"] = ciphertext;
        writeFile(path, envelope.dump());
        QCOMPARE(import(path).result.message,
            QStringLiteral(
                "Unable to decrypt package. Make sure the encryption secret and package format match "
                "the online system."));
    }

    void readsRowsAsTheDocumentGivesThem()
    {
        TestEnvironment environment;
        const QString path = QDir(environment.dataDir()).filePath(QStringLiteral("school.vqd"));
        OrderedJson plain = document();
        {
            // The rows cover keys in any order, a key not in the schema, a missing
            // registration_number, a real in an integer column, an object as a name, an escaped é
            // and false as status.
            plain["data"]["students"] = OrderedJson::parse(
                R"j([{"student_id":1,"full_name":"A","registration_number":"R1","status":1},
                    {"full_name":"B","student_id":2,"status":2.5,"extra":"ignored"},
                    {"student_id":3,"full_name":{"first":"C","tags":["x",null]},"registration_number":"R\u00e9","status":false},
                    {"student_id":4,"full_name":"LONE","status":1}])j");
            // notes is empty and has no schema. It counts in the data steps (1/3) but not in
            // tableCount.
            plain["data"]["notes"] = OrderedJson::object();
        }
        // A repeated key and an unpaired surrogate, which only the text can carry.
        std::string text = plain.dump();
        const std::string placeholder = "\"LONE\",\"status\":1";
        text.replace(text.find(placeholder), placeholder.size(), "\"\\ud800\",\"status\":1,\"status\":7");
        writeFile(path, PackageMaker::makePackage(text, passphrase));
        const Run run = import(path);
        QVERIFY2(run.result.success, qPrintable(run.result.message));
        QCOMPARE(run.result.tableCount, 2);
        QVERIFY(run.progress.contains(QStringLiteral("Importing data 1/3: students (4 rows)")));
        const auto rows = LocalDB::getDB()->query(
            QStringLiteral("SELECT full_name, registration_number, status, typeof(status) AS kind FROM "
                           "students ORDER BY student_id"));
        // A missing key is stored as SQL NULL.
        QCOMPARE(rows.at(1).value(QStringLiteral("registration_number")), QVariant());
        // 2.5 stays a real in the status column.
        QCOMPARE(rows.at(1).value(QStringLiteral("kind")).toString(), QStringLiteral("real"));
        // An object value is stored as its text form.
        QCOMPARE(rows.at(2).value(QStringLiteral("full_name")).toString(),
            QStringLiteral("{first: C, tags: [x, null]}"));
        QCOMPARE(rows.at(2).value(QStringLiteral("registration_number")).toString(), QStringLiteral("Ré"));
        // false is stored as 0.
        QCOMPARE(rows.at(2).value(QStringLiteral("status")), QVariant(qint64(0)));
        // A lone surrogate is stored as U+FFFD.
        QCOMPARE(rows.at(3).value(QStringLiteral("full_name")).toString(), QString(QChar(0xFFFD)));
        // The last of the repeated status keys wins.
        QCOMPARE(rows.at(3).value(QStringLiteral("status")), QVariant(qint64(7)));
    }
};

QTEST_GUILESS_MAIN(TestPackageImport)
#include "tst_packageimport.moc"
