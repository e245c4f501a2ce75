// Writing to standard output and standard error from the commands.
#pragma once

#include "JsonOutput.h"

#include <QString>

namespace CliOutput {
void printJson(const OrderedJson &json);
void printLine(const QString &text);
void printError(const QString &text);
} // namespace CliOutput
