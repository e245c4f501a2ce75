// The --passphrase-file FILE option of the package commands: the pass phrase read from
// FILE overrides the one configured on this computer for the run of the command.
#pragma once

#include "CliArguments.h"

namespace PassphraseOption {
inline const QString name = QStringLiteral("--passphrase-file");

// Applies the option when it is given. Throws CliUsageError when FILE cannot be read.
void apply(const CliArguments &arguments);
} // namespace PassphraseOption
