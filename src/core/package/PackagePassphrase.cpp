/*
 * Finds the pass phrase in force by precedence: a non-empty program override, then a non-empty
 * environment variable, then the first line of the file in the data folder. An empty override or
 * variable falls through to the next source. save replaces that file through QSaveFile. readFile
 * serves value() and any other pass phrase file a caller names.
 */
#include "PackagePassphrase.h"

#include "Error.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {
std::optional<QByteArray> s_override;

QByteArray firstLine(const QByteArray &bytes)
{
    // Keeps the text before the first "\n" and drops one trailing "\r", so "secret\r\nmore" gives
    // "secret"; a file without a line break is kept whole.
    QByteArray line = bytes;
    const qsizetype end = line.indexOf('\n');
    if (end >= 0)
        line.truncate(end);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}
} // namespace

QString PackagePassphrase::filePath()
{
    return QDir(Paths::dataDir()).filePath(QStringLiteral("package-passphrase"));
}

std::optional<QByteArray> PackagePassphrase::value()
{
    if (s_override && !s_override->isEmpty())
        return s_override;
    const QByteArray fromEnvironment = qgetenv("KESTROVA_PACKAGE_PASSPHRASE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (!QFile::exists(filePath()))
        return std::nullopt;
    // A file that exists but cannot be read, or whose first line is empty, counts as not
    // configured rather than as an error.
    try {
        const QByteArray fromFile = readFile(filePath());
        if (fromFile.isEmpty())
            return std::nullopt;
        return fromFile;
    } catch (const KestrovaError &) {
        return std::nullopt;
    }
}

void PackagePassphrase::save(const QByteArray &passphrase)
{
    QDir().mkpath(Paths::dataDir());
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        throw KestrovaError(file.errorString());
    // Permissions are set on the file being written and again on the final path after commit, so
    // the saved file ends with owner read and write only.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(passphrase);
    // readFile drops this line break again, so a saved pass phrase reads back unchanged.
    file.write("\n");
    if (!file.commit())
        throw KestrovaError(file.errorString());
    QFile::setPermissions(filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void PackagePassphrase::setOverride(const std::optional<QByteArray> &passphrase)
{
    s_override = passphrase;
}

QByteArray PackagePassphrase::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KestrovaError(QStringLiteral("Unable to read %1: %2").arg(path, file.errorString()));
    return firstLine(file.readAll());
}

QString PackagePassphrase::notConfiguredMessage()
{
    return QStringLiteral("The package pass phrase is not configured on this computer.");
}
