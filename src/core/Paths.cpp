/*
 * Resolves the data and documents folders. For each folder a command-line override is tried first,
 * then an environment variable, then a platform default. The same code also strips the options
 * that set those overrides out of the arguments. The overrides live in file-scope strings, and
 * both folder functions recompute on every call, so an override set later changes what later calls
 * return.
 */
#include "Paths.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString s_dataOverride;
QString s_documentsOverride;

QString defaultDataDir()
{
#ifdef Q_OS_WIN
    // The machine-wide application data folder (C:/ProgramData/...), so that every
    // account of a school PC sees the same database.
    const QStringList all = QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
    // On Windows the first standard location containing "ProgramData" (in any case) wins. If none
    // does, the per-user writable location below is used.
    for (const QString &dir : all) {
        if (dir.contains(QLatin1String("ProgramData"), Qt::CaseInsensitive))
            return dir;
    }
#endif
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// An empty override or an empty variable counts as unset. A relative path from either source is
// made absolute against the current working directory.
QString chosen(const QString &override, const char *variable, const QString &fallback)
{
    if (!override.isEmpty())
        return QDir(override).absolutePath();
    const QString fromEnvironment = qEnvironmentVariable(variable);
    if (!fromEnvironment.isEmpty())
        return QDir(fromEnvironment).absolutePath();
    return fallback;
}
} // namespace

namespace Paths {

QString dataDir()
{
    return chosen(s_dataOverride, "KESTROVA_DATA_DIR", defaultDataDir());
}

QString documentsDir()
{
    return chosen(s_documentsOverride, "KESTROVA_DOCUMENTS_DIR",
                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void setDataDirOverride(const QString &dir)
{
    s_dataOverride = dir;
}

void setDocumentsDirOverride(const QString &dir)
{
    s_documentsOverride = dir;
}

QStringList takeFolderOptions(const QStringList &arguments)
{
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Matches either "--opt DIR", consuming the next argument by advancing i, or "--opt=DIR".
        // A bare "--opt" as the last argument matches neither form and is kept in the result.
        // "--opt=" applies an empty text, which removes the override.
        const auto take = [&](const QString &option, void (*apply)(const QString &)) {
            if (argument == option && i + 1 < arguments.size()) {
                apply(arguments.at(++i));
                return true;
            }
            if (argument.startsWith(option + QLatin1Char('='))) {
                apply(argument.mid(option.size() + 1));
                return true;
            }
            return false;
        };
        if (take(QStringLiteral("--data-dir"), setDataDirOverride))
            continue;
        if (take(QStringLiteral("--documents-dir"), setDocumentsDirOverride))
            continue;
        rest.append(argument);
    }
    return rest;
}

} // namespace Paths
