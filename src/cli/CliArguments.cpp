/*
 * Splits one command's argument list into positional arguments, valued options and flags in a
 * single pass, so options may stand before, between or after the positional arguments. The
 * constructor fills the three containers, and option, flag and unknown only read them afterwards.
 */
#include "CliArguments.h"

CliArguments::CliArguments(const QStringList &arguments, const QSet<QString> &valueOptions)
{
    bool onlyPositional = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A lone "-" and every argument after "--" count as positional, so a file named "-x" can
        // still be passed as "-- -x".
        if (onlyPositional || argument == QLatin1String("-") || !argument.startsWith(QLatin1Char('-'))) {
            m_positional.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            onlyPositional = true;
            continue;
        }
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // "--width=600" gives the name "--width" and the value "600". Without "=", the whole
        // argument is the name.
        const QString name = equals > 0 ? argument.left(equals) : argument;
        if (valueOptions.contains(name)) {
            if (equals > 0) {
                // QMap::insert replaces an existing key, so a repeated option keeps its last
                // value.
                m_options.insert(name, argument.mid(equals + 1));
            } else if (i + 1 < arguments.size()) {
                // The value is the next argument even when it starts with "-". ++i stops it from
                // being read again as an argument of its own.
                m_options.insert(name, arguments.at(++i));
            } else {
                throw CliUsageError{QStringLiteral("Option %1 needs a value.").arg(name)};
            }
        } else {
            // Flags are stored whole, so an unvalued "--verbose=1" is kept as "--verbose=1".
            m_flags.insert(argument);
        }
    }
}

std::optional<QString> CliArguments::option(const QString &name) const
{
    const auto it = m_options.constFind(name);
    if (it == m_options.constEnd())
        return std::nullopt;
    return *it;
}

QStringList CliArguments::unknown(const QSet<QString> &known) const
{
    QStringList result;
    // Options come out in QMap key order, then flags in QSet's unspecified order.
    for (auto it = m_options.constBegin(); it != m_options.constEnd(); ++it) {
        if (!known.contains(it.key()))
            result.append(it.key());
    }
    for (const QString &flag : m_flags) {
        if (!known.contains(flag))
            result.append(flag);
    }
    return result;
}
