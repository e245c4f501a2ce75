/*
 * set-passphrase stores one line read from standard input as the package pass phrase, and
 * set-installed sets the installed preference. A wrong argument count or unknown action throws
 * CliUsageError, while a KestrovaError from storing prints its message and exits 1.
 */
#include "CliArguments.h"
#include "CliOutput.h"
#include "Commands.h"
#include "Error.h"
#include "PackagePassphrase.h"
#include "PreferenceStore.h"

#include <iostream>
#include <string>

namespace {

int setPassphrase()
{
    std::string line;
    // Only the first line is read; a trailing carriage return is dropped, so "secret\r\n" stores
    // "secret".
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // Empty input, including end of input before any text, is refused with exit code 1.
    if (line.empty()) {
        CliOutput::printError(QStringLiteral("No pass phrase was given on standard input."));
        return 1;
    }
    PackagePassphrase::save(QByteArray::fromStdString(line));
    CliOutput::printLine(
        QStringLiteral("The package pass phrase is saved in %1.").arg(PackagePassphrase::filePath()));
    return 0;
}

int setInstalled()
{
    PreferenceStore::instance().setBool(PreferenceKeys::installed, true);
    CliOutput::printLine(QStringLiteral("The installation is marked as done."));
    return 0;
}

} // namespace

int runConfigCommand(const QStringList &arguments)
{
    // With no value options, any "-x" argument becomes a flag, and unknown({}) rejects it.
    const CliArguments parsed(arguments, {});
    const QStringList &positional = parsed.positional();
    if (positional.size() != 1 || !parsed.unknown({}).isEmpty())
        throw CliUsageError { QStringLiteral(
            "Usage: kestrova-cli config set-passphrase | config set-installed") };
    try {
        if (positional.first() == QLatin1String("set-passphrase"))
            return setPassphrase();
        if (positional.first() == QLatin1String("set-installed"))
            return setInstalled();
    } catch (const KestrovaError &error) {
        CliOutput::printError(error.message());
        return 1;
    }
    throw CliUsageError { QStringLiteral("Unknown config command %1.").arg(positional.first()) };
}
