/*
 * Runs the built command-line tool as a child process and checks its math subcommands. The check
 * subcommand prints a JSON object with the formula's size or parse error and exits with 0 or 1.
 * The render subcommand writes a PNG of mixed text and inline TeX at the requested width.
 */
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestMathCli : public QObject
{
    Q_OBJECT

    struct Run
    {
        int exitCode;
        QByteArray out;
    };

    // Starts the executable whose path is compiled in as KESTROVA_CLI, waits up to 30 seconds, and
    // returns its exit code with everything it wrote to standard output.
    Run cli(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral(KESTROVA_CLI), arguments);
        process.waitForFinished(30000);
        return { process.exitCode(), process.readAllStandardOutput() };
    }

private slots:
    void checkPrintsSizeOrError_data()
    {
        QTest::addColumn<QString>("tex");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        QTest::newRow("fraction") << "\\frac{a}{b}" << true << "";
        QTest::newRow("leading minus") << "-x^2" << true << "";
        QTest::newRow("undefined") << "\\foo" << false << "Undefined control sequence: \\foo";
    }

    void checkPrintsSizeOrError()
    {
        QFETCH(QString, tex);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        // The -- ends option parsing, so a formula starting with a minus sign, such as -x^2, is
        // read as TeX rather than as an option.
        const Run run = cli({ QStringLiteral("math"), QStringLiteral("check"), QStringLiteral("--"), tex });
        QCOMPARE(run.exitCode, ok ? 0 : 1);
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        // QJsonObject returns its keys sorted, and all five keys are present whether or not the
        // formula parsed.
        QCOMPARE(json.keys(), (QStringList { "depth", "error", "height", "ok", "width" }));
        QCOMPARE(json.value("ok").toBool(), ok);
        QCOMPARE(json.value("error").toString(), error);
        if (ok) {
            QVERIFY(json.value("width").toDouble() > 0.5);
            QVERIFY(json.value("height").toDouble() > 0.4);
        }
    }

    void renderWritesThePicture()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("q.png"));
        const Run run = cli({ QStringLiteral("math"), QStringLiteral("render"),
            QStringLiteral("Solve \\(x^2 = \\frac{1}{4}\\) for \\(x\\)."), QStringLiteral("-o"), file,
            QStringLiteral("--width"), QStringLiteral("300"), QStringLiteral("--font-size"),
            QStringLiteral("20"), QStringLiteral("--color"), QStringLiteral("#1f2937") });
        QCOMPARE(run.exitCode, 0);
        const QImage image(file);
        QVERIFY(!image.isNull());
        // The picture is at least the requested 300 pixels wide, with fewer than 40 extra pixels
        // allowed.
        QVERIFY(image.width() >= 300 && image.width() < 340);
        QVERIFY(image.height() > 20);
        // A render without -o must exit with 2, which differs from the 1 that check uses for TeX
        // errors.
        QCOMPARE(cli({ QStringLiteral("math"), QStringLiteral("render"), QStringLiteral("x") }).exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestMathCli)
#include "tst_mathcli.moc"
