// The arguments of one kestrova-cli command: positional arguments and options, where
// options may stand before or after the positional arguments.
#pragma once

#include <QMap>
#include <QSet>
#include <QStringList>
#include <optional>

class CliArguments
{
public:
    // `valueOptions` are the options that take a value ("--class", "-o"); any other
    // argument that starts with "-" is a flag. Throws CliUsageError on a missing value.
    CliArguments(const QStringList &arguments, const QSet<QString> &valueOptions);

    const QStringList &positional() const { return m_positional; }
    std::optional<QString> option(const QString &name) const;
    bool flag(const QString &name) const { return m_flags.contains(name); }
    // Options and flags that the command does not know.
    QStringList unknown(const QSet<QString> &known) const;

private:
    QStringList m_positional;
    QMap<QString, QString> m_options;
    QSet<QString> m_flags;
};

struct CliUsageError {
    QString message;
};
