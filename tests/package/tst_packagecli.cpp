/*
 * Drives the command-line tool as a separate process against a TestEnvironment's data and
 * documents folders. cli removes the pass-phrase environment variable, so each run gets its secret
 * only from --passphrase-file or the saved configuration. It then feeds optional standard input
 * and returns the exit code, standard output and standard error. The tests make a package from a
 * plain document, inspect and import it, check refusal reports and exit codes, save a pass phrase
 * through config set-passphrase, and write the installed preference. Each test builds its own
 * environment, so no state passes between tests.
 */
#include "PackageFixture.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace PackageFixture;

class TestPackageCli : public QObject
{
    Q_OBJECT

    struct Run
    {
        int exitCode;
        QByteArray out;
        QByteArray err;
        // Output that is not a JSON object parses to an empty object, so later lookups give
        // undefined values.
        QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
    };

    static Run cli(
        const TestEnvironment &environment, const QStringList &arguments, const QByteArray &input = {})
    {
        QProcess process;
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        // An inherited variable would otherwise supply a pass phrase to every run and hide the
        // not-configured cases.
        variables.remove(QStringLiteral("KESTROVA_PACKAGE_PASSPHRASE"));
        process.setProcessEnvironment(variables);
        // The folder options come first, so every command, whatever follows, works inside the
        // test's own folders.
        process.start(QStringLiteral(KESTROVA_CLI),
            QStringList { QStringLiteral("--data-dir"), environment.dataDir(),
                QStringLiteral("--documents-dir"), environment.documentsDir() }
                + arguments);
        // Closing the write channel gives the process end of input, so a command that reads
        // standard input does not wait for more.
        process.write(input);
        process.closeWriteChannel();
        // Waits at most 60 seconds; the results are read afterwards either way.
        process.waitForFinished(60000);
        return { process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError() };
    }

    static QString inData(const TestEnvironment &environment, const QString &name)
    {
        return QDir(environment.dataDir()).filePath(name);
    }

    // A plain document and a pass phrase file in the data folder.
    static void prepare(const TestEnvironment &environment)
    {
        writeFile(inData(environment, QStringLiteral("document.json")), document().dump(2));
        // The trailing newline is part of the file, yet the package made with it still opens with
        // passphrase, so the line ending is not taken as part of the secret.
        writeFile(inData(environment, QStringLiteral("secret.txt")), passphrase.toStdString() + "\n");
    }

private slots:
    void makeInspectAndImport()
    {
        TestEnvironment environment;
        prepare(environment);
        const QString secret = inData(environment, QStringLiteral("secret.txt"));
        const QString package = inData(environment, QStringLiteral("school.vqd"));

        const Run make = cli(environment,
            { QStringLiteral("package"), QStringLiteral("--passphrase-file"), secret, QStringLiteral("make"),
                inData(environment, QStringLiteral("document.json")), QStringLiteral("-o"), package });
        QCOMPARE(make.exitCode, 0);
        const QJsonObject envelope = QJsonDocument::fromJson([&] {
            QFile file(package);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }())
                                         .object();
        // The package file is a plain JSON envelope that names its format and carries a 12-byte IV
        // in Base64.
        QCOMPARE(envelope.value(QStringLiteral("format")).toString(), QStringLiteral("VQD"));
        QCOMPARE(
            QByteArray::fromBase64(envelope.value(QStringLiteral("iv")).toString().toLatin1()).size(), 12);

        // --passphrase-file may come after the package path as well as before the subcommand.
        const Run inspect = cli(environment,
            { QStringLiteral("package"), QStringLiteral("inspect"), package,
                QStringLiteral("--passphrase-file"), secret });
        QCOMPARE(inspect.exitCode, 0);
        const QJsonObject report = inspect.json();
        QCOMPARE(
            report.value(QStringLiteral("package")).toObject().value(QStringLiteral("package_id")).toString(),
            QStringLiteral("PKG-2024-001"));
        // Tables are reported in document order, so index 1 is questions, with its three rows.
        QCOMPARE(report.value(QStringLiteral("tables"))
                     .toArray()
                     .at(1)
                     .toObject()
                     .value(QStringLiteral("rows"))
                     .toInt(),
            3);
        QCOMPARE(report.value(QStringLiteral("imageCount")).toInt(), 1);
        const QJsonObject checksum = report.value(QStringLiteral("checksum")).toObject();
        QCOMPARE(checksum.value(QStringLiteral("carried")), checksum.value(QStringLiteral("computed")));
        // Inspecting only reads the package; no database file exists until import.
        QVERIFY(!QFile::exists(environment.databasePath()));

        const Run import = cli(
            environment, { QStringLiteral("import"), package, QStringLiteral("--passphrase-file"), secret });
        QCOMPARE(import.exitCode, 0);
        // The report is indented with two spaces and keeps this key order. totalRows is 5: two
        // students plus three questions.
        QVERIFY(import.out.startsWith(
            "{\n  \"success\": true,\n  \"message\": \"Database imported successfully.\",\n"
            "  \"packageId\": \"PKG-2024-001\",\n  \"tableCount\": 2,\n  \"totalRows\": 5,\n"
            "  \"imageCount\": 1\n}"));
        // Progress lines go to standard error, which keeps standard output for the JSON report
        // alone.
        QVERIFY(import.err.startsWith("Select the database package...\nReading encrypted package...\n"));
        QVERIFY(import.err.contains("Importing question image: q12.png\n"));
        QVERIFY(QFile::exists(environment.databasePath()));
    }

    void inspectShowsWhyAPackageIsRefused()
    {
        TestEnvironment environment;
        // A row changed after sealing leaves a package that decrypts but whose carried checksum no
        // longer matches the computed one.
        OrderedJson plain = sealed(document());
        plain["data"]["students"][0]["full_name"] = "Changed";
        writeFile(inData(environment, QStringLiteral("school.vqd")), envelope(plain.dump()));
        // This secret file has no trailing newline, the other form besides the one in prepare.
        writeFile(inData(environment, QStringLiteral("secret.txt")), passphrase.toStdString());

        const Run inspect = cli(environment,
            { QStringLiteral("package"), QStringLiteral("inspect"),
                inData(environment, QStringLiteral("school.vqd")), QStringLiteral("--passphrase-file"),
                inData(environment, QStringLiteral("secret.txt")) });
        // A refused package exits with 1, yet inspect still prints its JSON report with both
        // checksums and the problem text.
        QCOMPARE(inspect.exitCode, 1);
        const QJsonObject checksum = inspect.json().value(QStringLiteral("checksum")).toObject();
        QVERIFY(checksum.value(QStringLiteral("carried")) != checksum.value(QStringLiteral("computed")));
        QCOMPARE(inspect.json().value(QStringLiteral("problem")).toString(),
            QStringLiteral("Package verification failed. The file may be damaged or modified."));

        // No pass phrase file is given and none is saved, so the command stops before decrypting.
        const Run wrongSecret = cli(environment,
            { QStringLiteral("package"), QStringLiteral("inspect"),
                inData(environment, QStringLiteral("school.vqd")) },
            {});
        QCOMPARE(wrongSecret.exitCode, 1);
        QCOMPARE(wrongSecret.err.trimmed(),
            QByteArray("The package pass phrase is not configured on this computer."));
    }

    void failedImportExitsOne()
    {
        TestEnvironment environment;
        // A JSON array is valid JSON but not an envelope, and it is refused on format even with no
        // pass phrase configured.
        writeFile(inData(environment, QStringLiteral("school.vqd")), "[]");
        const Run import = cli(
            environment, { QStringLiteral("import"), inData(environment, QStringLiteral("school.vqd")) });
        QCOMPARE(import.exitCode, 1);
        QCOMPARE(import.json().value(QStringLiteral("message")).toString(),
            QStringLiteral("Invalid VQD package format."));
        // packageId stays in the report as null on failure rather than being left out.
        QCOMPARE(import.json().value(QStringLiteral("packageId")).type(), QJsonValue::Null);
        // Progress stops after the reading step.
        QCOMPARE(import.err, QByteArray("Select the database package...\nReading encrypted package...\n"));
    }

    void configuredPassphraseIsUsed()
    {
        TestEnvironment environment;
        prepare(environment);
        // The pass phrase comes from standard input with a newline and must not be echoed on
        // standard output.
        const Run set = cli(
            environment, { QStringLiteral("config"), QStringLiteral("set-passphrase") }, passphrase + "\n");
        QCOMPARE(set.exitCode, 0);
        QVERIFY(!set.out.contains(passphrase));
        QFile file(inData(environment, QStringLiteral("package-passphrase")));
        // The saved package-passphrase file must not be readable by group or others; reading
        // permissions needs no open file.
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
            QFileDevice::Permissions());

        const QString package = inData(environment, QStringLiteral("school.vqd"));
        // Neither make nor import gets --passphrase-file, so both fall back to the saved pass
        // phrase.
        QCOMPARE(
            cli(environment,
                { QStringLiteral("package"), QStringLiteral("make"),
                    inData(environment, QStringLiteral("document.json")), QStringLiteral("-o"), package })
                .exitCode,
            0);
        QCOMPARE(cli(environment, { QStringLiteral("import"), package }).exitCode, 0);
        // An empty line is refused with exit code 1.
        QCOMPARE(
            cli(environment, { QStringLiteral("config"), QStringLiteral("set-passphrase") }, "\n").exitCode,
            1);
    }

    void setInstalledWritesThePreference()
    {
        TestEnvironment environment;
        // set-installed needs no input and writes installed as true into preferences.json in the
        // data folder.
        QCOMPARE(cli(environment, { QStringLiteral("config"), QStringLiteral("set-installed") }).exitCode, 0);
        QFile preferences(inData(environment, QStringLiteral("preferences.json")));
        QVERIFY(preferences.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(preferences.readAll()).object().value(QStringLiteral("installed")),
            QJsonValue(true));
    }
};

QTEST_GUILESS_MAIN(TestPackageCli)
#include "tst_packagecli.moc"
