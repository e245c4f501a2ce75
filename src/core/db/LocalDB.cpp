/*
 * Keeps one process-wide Database handle behind a mutex and opens it lazily. The first getDB()
 * call, or the first one after closeDatabase(), creates the data folder, opens school.db, stamps
 * the schema version and tries to add supporting indexes, then caches the handle for later calls.
 * Callers hold a shared_ptr, so a copy taken before closeDatabase() stays alive as an object. Its
 * connection is closed, though, and further queries through it throw.
 */
#include "LocalDB.h"

#include "Conversions.h"
#include "Error.h"
#include "Logging.h"
#include "Paths.h"
#include "SupportingIndexes.h"

#include <QDir>
#include <QFileInfo>
#include <mutex>

namespace {
std::mutex s_handleMutex;
std::shared_ptr<Database> s_handle;

// Brings a freshly opened file to the schema version. A new file (version 0) has nothing
// to create: its tables come from an imported package.
void applySchemaVersion(Database &database)
{
    const int stored = database.userVersion();
    if (stored == LocalDB::schemaVersion)
        return;
    Transaction transaction(database, Transaction::Kind::Exclusive);
    // Only a step up from a nonzero version is logged. A new file at 0, or one stored above
    // schemaVersion, is still set to schemaVersion without a log line. No tables change; only the
    // number moves, for example from 1 to 2.
    if (stored > 0 && stored < LocalDB::schemaVersion)
        qCDebug(lcDatabase).noquote() << QStringLiteral("LOCAL DATABASE VERSION UPGRADE: %1 -> %2")
                                             .arg(stored)
                                             .arg(LocalDB::schemaVersion);
    database.setUserVersion(LocalDB::schemaVersion);
    transaction.commit();
}

// The application's own indexes; without them the queries still work, only slower.
void applySupportingIndexes(Database &database)
{
    try {
        // Only DatabaseError is swallowed; any other exception reaches getDB()'s caller.
        SupportingIndexes::ensure(database);
    } catch (const DatabaseError &error) {
        qCWarning(lcDatabase).noquote() << "Unable to create supporting indexes:" << error.message();
    }
}
} // namespace

QString LocalDB::databasePath()
{
    return QDir(Paths::dataDir()).filePath(QStringLiteral("school.db"));
}

std::shared_ptr<Database> LocalDB::getDB()
{
    // The lock is held across the open, so two threads cannot open two connections. The second one
    // waits and receives the cached handle.
    std::lock_guard lock(s_handleMutex);
    if (s_handle && s_handle->isOpen())
        return s_handle;

    const QString path = databasePath();
    qCDebug(lcDatabase).noquote() << "========================================";
    qCDebug(lcDatabase).noquote() << "LOCAL DATABASE";
    qCDebug(lcDatabase).noquote() << "DB PATH USED:" << path;
    qCDebug(lcDatabase).noquote() << "========================================";

    // SQLITE_OPEN_CREATE creates the file but not missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto database = Database::open(path);
    applySchemaVersion(*database);
    applySupportingIndexes(*database);
    // The handle is cached only after both steps. If the version step throws, nothing is cached,
    // and the next call tries again.
    s_handle = database;
    return s_handle;
}

void LocalDB::closeDatabase()
{
    std::lock_guard lock(s_handleMutex);
    // Closing before the reset makes every outstanding copy of the shared_ptr see a closed
    // connection as well.
    if (s_handle)
        s_handle->close();
    s_handle.reset();
}

qint64 LocalDB::toInt(const QVariant &value)
{
    return ::toInt(value);
}

double LocalDB::toDouble(const QVariant &value)
{
    return ::toDouble(value);
}

std::optional<RowMap> LocalDB::loginStudent(const QString &registrationNumber)
{
    return getDB()->queryOne(
        QStringLiteral("SELECT students.*, users.username, users.role, classes.class_name, departments.dept_name "
                       "FROM students "
                       "LEFT JOIN users ON users.user_id = students.user_id "
                       "LEFT JOIN classes ON classes.class_id = students.class_id "
                       "LEFT JOIN departments ON departments.dept_id = students.department_id "
                       "WHERE students.registration_number = ? LIMIT 1"),
        {registrationNumber});
}
