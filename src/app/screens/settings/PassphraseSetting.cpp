/*
 * Answers whether a package pass phrase exists and writes a new one to the data folder.
 * isConfigured looks at the environment variable first and then at the file; store replaces the
 * file through QSaveFile.
 */
#include "PassphraseSetting.h"

#include "Error.h"
#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QString PassphraseSetting::filePath()
{
    return QDir(Paths::dataDir()).filePath(QLatin1String(fileName));
}

bool PassphraseSetting::isConfigured()
{
    // Any non-empty value of the variable counts, whether or not the file exists.
    if (!qEnvironmentVariableIsEmpty(environmentVariable))
        return true;
    const QFileInfo file(filePath());
    // A zero-byte file or a directory with this name counts as not configured.
    return file.isFile() && file.size() > 0;
}

void PassphraseSetting::store(const QString &passphrase)
{
    QDir().mkpath(Paths::dataDir());
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        throw KestrovaError(
            QStringLiteral("Unable to save the package pass phrase: %1").arg(file.errorString()));
    // QSaveFile writes to a temporary file; the target is replaced only by commit, so any earlier
    // failure leaves the old pass phrase untouched.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(passphrase.toUtf8()) < 0 || !file.commit())
        throw KestrovaError(
            QStringLiteral("Unable to save the package pass phrase: %1").arg(file.errorString()));
}
