/*
 * Imports one package file into the offline database, with an optional pass phrase file. Progress
 * texts go to standard error and the result goes to standard output as JSON; the exit code is 0
 * only when the result reports success.
 */
#include "CliArguments.h"
#include "CliOutput.h"
#include "Commands.h"
#include "DatabasePackageImporter.h"
#include "PassphraseOption.h"

int runImportCommand(const QStringList &arguments)
{
    const CliArguments parsed(arguments, { PassphraseOption::name });
    if (parsed.positional().size() != 1 || !parsed.unknown({ PassphraseOption::name }).isEmpty())
        throw CliUsageError { QStringLiteral("Usage: kestrova-cli import PACKAGE [--passphrase-file FILE]") };
    // Applied before importing, since it sets the pass phrase for the rest of the run.
    PassphraseOption::apply(parsed);

    const DatabaseImportResult result = DatabasePackageImporter::importPackage(
        parsed.positional().first(), [](const QString &text) { CliOutput::printError(text); });
    CliOutput::printJson(result.toJson());
    return result.success ? 0 : 1;
}
