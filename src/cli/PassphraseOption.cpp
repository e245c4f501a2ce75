/*
 * Turns --passphrase-file into a pass phrase override for the rest of the run. An unreadable or
 * empty file becomes a CliUsageError, which main reports with exit code 2.
 */
#include "PassphraseOption.h"

#include "Error.h"
#include "PackagePassphrase.h"

namespace PassphraseOption {

void apply(const CliArguments &arguments)
{
    const std::optional<QString> file = arguments.option(name);
    if (!file)
        return;
    try {
        const QByteArray passphrase = PackagePassphrase::readFile(*file);
        // An empty file is refused instead of being set as the override.
        if (passphrase.isEmpty())
            throw CliUsageError { QStringLiteral("The pass phrase file %1 is empty.").arg(*file) };
        PackagePassphrase::setOverride(passphrase);
    } catch (const KestrovaError &error) {
        throw CliUsageError { error.message() };
    }
}

} // namespace PassphraseOption
