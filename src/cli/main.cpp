// kestrova-cli: the administrator's command line over the Kestrova engine.
#include "CliArguments.h"
#include "CliOutput.h"
#include "Commands.h"
#include "Paths.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <memory>

namespace {

// Builds the general help from the command table, listing each command's usage line with its
// summary indented below.
QString helpText()
{
    QString text = QStringLiteral(
        "Usage: kestrova-cli [--data-dir DIR] [--documents-dir DIR] [--verbose] COMMAND [ARGS]\n\n"
        "Options:\n"
        "  --data-dir DIR       the data folder (school.db, preferences); wins over KESTROVA_DATA_DIR\n"
        "  --documents-dir DIR  the documents folder; wins over KESTROVA_DOCUMENTS_DIR\n"
        "  --verbose            write the debug log to standard error\n"
        "  --help               show this text\n\n"
        "Commands:\n");
    for (const CliCommand &command : cliCommands())
        text += QStringLiteral("  %1\n      %2\n").arg(QLatin1String(command.usage), QLatin1String(command.summary));
    return text;
}

// The command that the arguments name: the first argument that is not a leading option.
QString commandName(int argc, char **argv)
{
    // Runs before any application object exists, so it reads raw argv. --data-dir and
    // --documents-dir skip their value, and other "--" options are passed over, so "--data-dir /d
    // math check x" gives "math".
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--data-dir") || argument == QLatin1String("--documents-dir")) {
            ++i;
            continue;
        }
        if (!argument.startsWith(QLatin1String("--")))
            return argument;
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    // Typesetting needs fonts, which need a GUI application; it draws off screen.
    std::unique_ptr<QCoreApplication> application;
    // Only math gets a QGuiApplication, using the offscreen platform unless QT_QPA_PLATFORM is
    // already set. Every other command uses a QCoreApplication.
    if (commandName(argc, argv) == QLatin1String("math")) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Set before the folder options are handled, since Qt's standard locations are derived from
    // these names.
    QCoreApplication::setOrganizationName(QStringLiteral("Veltrane"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));

    // mid(1) drops the program name.
    QStringList arguments = Paths::takeFolderOptions(QCoreApplication::arguments().mid(1));
    bool verbose = false;
    // Only options before the command name are handled here: --help prints and exits 0, --verbose
    // turns on debug logging, and anything else exits 2. Options after the name are left to the
    // command.
    while (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--"))) {
        const QString option = arguments.takeFirst();
        if (option == QLatin1String("--help")) {
            CliOutput::printLine(helpText());
            return 0;
        }
        if (option == QLatin1String("--verbose")) {
            verbose = true;
            continue;
        }
        CliOutput::printError(QStringLiteral("Unknown option %1.\n\n%2").arg(option, helpText()));
        return 2;
    }
    // Without --verbose, debug messages of every kestrova.* category are filtered out.
    if (!verbose)
        QLoggingCategory::setFilterRules(QStringLiteral("kestrova.*.debug=false"));
    // With no command given, the help goes to standard error with exit code 2.
    if (arguments.isEmpty()) {
        CliOutput::printError(helpText());
        return 2;
    }

    const QString name = arguments.takeFirst();
    for (const CliCommand &command : cliCommands()) {
        if (name != QLatin1String(command.name))
            continue;
        // --help anywhere after a known command name prints that command's usage and summary
        // instead of running it.
        if (arguments.contains(QStringLiteral("--help"))) {
            CliOutput::printLine(QStringLiteral("Usage: kestrova-cli %1\n%2")
                                     .arg(QLatin1String(command.usage), QLatin1String(command.summary)));
            return 0;
        }
        // Usage errors exit 2, apart from the 1 that commands return for failures. Other exception
        // types are not caught here.
        try {
            return command.run(arguments);
        } catch (const CliUsageError &error) {
            CliOutput::printError(error.message);
            return 2;
        }
    }
    // A name that matches no entry is reported together with the full help.
    CliOutput::printError(QStringLiteral("Unknown command %1.\n\n%2").arg(name, helpText()));
    return 2;
}
