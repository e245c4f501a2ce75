/*
 * Exports the results of one class, session and term, optionally narrowed to a department, and
 * prints what the writer returns. Ids come only from options, so any positional argument or
 * unknown option is a usage error.
 */
#include "CliArguments.h"
#include "CliOutput.h"
#include "Commands.h"
#include "Conversions.h"
#include "Error.h"
#include "ResultExportService.h"
#include "ResultsExportFile.h"

namespace {

const QString usage
    = QStringLiteral("Usage: kestrova-cli export --class ID --session ID --term ID [--department ID]");

// Absent and required throws the plain usage text, and absent and optional gives nothing. A value
// present but not a whole number throws a message naming the option, followed by the usage.
std::optional<qint64> idOption(const CliArguments &arguments, const QString &name, bool required)
{
    const std::optional<QString> text = arguments.option(name);
    if (!text) {
        if (required)
            throw CliUsageError { usage };
        return std::nullopt;
    }
    const std::optional<qint64> id = parseInteger(*text);
    if (!id)
        throw CliUsageError { QStringLiteral("%1 needs a whole number.\n%2").arg(name, usage) };
    return id;
}

} // namespace

int runExportCommand(const QStringList &arguments)
{
    const QSet<QString> options { QStringLiteral("--class"), QStringLiteral("--session"),
        QStringLiteral("--term"), QStringLiteral("--department") };
    const CliArguments parsed(arguments, options);
    if (!parsed.positional().isEmpty() || !parsed.unknown(options).isEmpty())
        throw CliUsageError { usage };

    ExportSelection selection;
    // The three required ids are read in this order, so the first missing one stops the command
    // before any database work.
    selection.classId = idOption(parsed, QStringLiteral("--class"), true);
    selection.sessionId = idOption(parsed, QStringLiteral("--session"), true);
    selection.termId = idOption(parsed, QStringLiteral("--term"), true);
    selection.departmentId = idOption(parsed, QStringLiteral("--department"), false);

    // Loading fails with the database's own message, writing as "Export failed: ...", as on
    // the export page.
    ExportFilters filters;
    QList<ScoreRecord> records;
    try {
        // The filters are loaded alongside the records because the writer takes both.
        filters = ResultExportService::getExportFilters();
        records = ResultExportService::getAllStudentResults(
            selection.classId, selection.departmentId, selection.sessionId, selection.termId);
    } catch (const KestrovaError &error) {
        CliOutput::printError(error.message());
        return 1;
    }
    // An empty result set ends with exit code 1 before write is called.
    if (records.isEmpty()) {
        CliOutput::printError(ResultsExportFile::noResultsMessage);
        return 1;
    }
    try {
        // The text write returns is the only thing printed to standard output on success.
        CliOutput::printLine(ResultsExportFile::write(filters, selection, records));
        return 0;
    } catch (const KestrovaError &error) {
        CliOutput::printError(QStringLiteral("Export failed: %1").arg(error.message()));
        return 1;
    }
}
