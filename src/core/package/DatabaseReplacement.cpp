/*
 * Builds a new SQLite file beside the live database and swaps it in. The constructor removes
 * leftover `.import-*` files and picks a unique temporary name. create opens that file and finish
 * closes it and flushes it. backUpOld copies the old file and its sidecars into the backups folder
 * and prunes old copies. install removes the old sidecars and renames the temporary file over the
 * database path. The destructor closes the handle and, unless install succeeded, removes the
 * temporary file and its sidecars.
 */
#include "DatabaseReplacement.h"

#include "Error.h"
#include "Logging.h"
#include "Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <filesystem>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// The suffixes of SQLite's rollback journal, write-ahead log and shared-memory files, which are
// copied or removed together with the main file.
const QStringList sidecarSuffixes
    = { QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm") };

// Flushes a file or folder to disk; on platforms without folder flushing, only files.
void flushToDisk(const QString &path)
{
#ifdef Q_OS_UNIX
    // On Unix a folder can be opened read-only and fsynced; this is what makes the rename in
    // install reach the disk.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (descriptor < 0)
        throw KestrovaError(QStringLiteral("Unable to open %1 to flush it.").arg(path));
    const int result = ::fsync(descriptor);
    ::close(descriptor);
    if (result != 0)
        throw KestrovaError(QStringLiteral("Unable to flush %1 to disk.").arg(path));
#else
    // Elsewhere folders are skipped silently, and a file that cannot be opened raises its Qt error
    // text.
    if (QFileInfo(path).isDir())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        throw KestrovaError(file.errorString());
    file.flush();
#endif
}

void copyFile(const QString &from, const QString &to)
{
    // QFile::copy does not overwrite an existing target, so any earlier copy is removed first.
    QFile::remove(to);
    QFile source(from);
    if (!source.copy(to))
        throw KestrovaError(QStringLiteral("Unable to back up %1: %2").arg(from, source.errorString()));
}

void removeFiles(const QString &path)
{
    // Files that do not exist are passed over, since QFile::remove just returns false for them.
    QFile::remove(path);
    for (const QString &suffix : sidecarSuffixes)
        QFile::remove(path + suffix);
}

} // namespace

DatabaseReplacement::DatabaseReplacement(const QString &databasePath) : m_databasePath(databasePath)
{
    const QFileInfo info(databasePath);
    QDir folder = info.absoluteDir();
    folder.mkpath(QStringLiteral("."));
    // Temporary files that an interrupted import left behind.
    for (const QString &name :
        folder.entryList({ info.fileName() + QStringLiteral(".import-*") }, QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(name));
    // Example: for school.db the name is "school.db.import-" followed by 32 hex digits. It matches
    // the sweep above, so a later replacement removes it if it is left behind.
    m_temporaryPath = folder.filePath(
        QStringLiteral("%1.import-%2").arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
}

DatabaseReplacement::~DatabaseReplacement()
{
    if (m_database)
        m_database->close();
    // After a successful install the temporary path has been renamed away, so nothing is removed.
    if (!m_installed)
        removeTemporary();
}

void DatabaseReplacement::removeTemporary()
{
    removeFiles(m_temporaryPath);
}

Database &DatabaseReplacement::create(int userVersion)
{
    // Starts from an empty file, even if this path already holds files from an earlier create
    // call.
    removeTemporary();
    m_database = Database::open(m_temporaryPath);
    // The file is thrown away unless the build completes, and it is flushed to disk
    // before it replaces school.db: it needs no syncing of its own while it is built.
    m_database->executeScript(QStringLiteral("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF"));
    m_database->setUserVersion(userVersion);
    return *m_database;
}

void DatabaseReplacement::finish()
{
    // The handle is closed before fsync so that every write SQLite makes is already in the file
    // being flushed.
    m_database->close();
    flushToDisk(m_temporaryPath);
}

QString DatabaseReplacement::backupFolder()
{
    return QDir(Paths::dataDir()).filePath(QStringLiteral("backups"));
}

void DatabaseReplacement::backUpOld()
{
    if (!QFileInfo::exists(m_databasePath))
        return;
    QDir folder(backupFolder());
    if (!folder.mkpath(QStringLiteral(".")))
        throw KestrovaError(QStringLiteral("Unable to create the folder %1.").arg(folder.path()));
    // The fixed-width millisecond stamp makes sorting by name also sort by time.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString backup = folder.filePath(QStringLiteral("school-%1.db").arg(stamp));
    copyFile(m_databasePath, backup);
    for (const QString &suffix : sidecarSuffixes) {
        if (QFileInfo::exists(m_databasePath + suffix))
            copyFile(m_databasePath + suffix, backup + suffix);
    }
    flushToDisk(backup);
    qCDebug(lcImport).noquote() << "Old offline database kept as" << backup;

    // Sorted newest first. Every entry from index keptBackups on is removed with its sidecars;
    // with seven backups, the two oldest go.
    QStringList backups
        = folder.entryList({ QStringLiteral("school-*.db") }, QDir::Files, QDir::Name | QDir::Reversed);
    for (qsizetype i = keptBackups; i < backups.size(); ++i)
        removeFiles(folder.filePath(backups.at(i)));
}

void DatabaseReplacement::install()
{
    // Journal files of the old database must not be applied to the new one.
    for (const QString &suffix : sidecarSuffixes)
        QFile::remove(m_databasePath + suffix);
    std::error_code error;
    // std::filesystem::rename replaces an existing file; the error_code form reports failure here
    // instead of throwing.
    std::filesystem::rename(std::filesystem::path(m_temporaryPath.toStdU16String()),
        std::filesystem::path(m_databasePath.toStdU16String()), error);
    if (error)
        throw KestrovaError(QStringLiteral("Unable to replace %1: %2")
                                .arg(m_databasePath, QString::fromStdString(error.message())));
    // Set before the folder flush, so that if the flush throws, the destructor does not try to
    // delete the file that was just installed.
    m_installed = true;
    flushToDisk(QFileInfo(m_databasePath).absolutePath());
}
