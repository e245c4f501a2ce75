/*
 * Writes JSON, plain lines and errors as UTF-8 through stdio. Each ends with a newline and is
 * flushed at once, so text reaches the stream before anything printed later.
 */
#include "CliOutput.h"

#include <cstdio>

namespace CliOutput {

void printJson(const OrderedJson &json)
{
    const std::string text = toIndentedText(json);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void printLine(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void printError(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace CliOutput
