// Replaces school.db with a newly built database without ever leaving the school
// without one.
//
// The new database is built in a temporary file beside school.db. Only install() touches
// school.db: it closes the shared handle, keeps a copy of the old file in "backups" in
// the data folder (timestamped, the newest five kept) and renames the new file over
// school.db, flushing the file and the folder to disk. Until then, and after a failure
// or a crash at any moment, school.db is the old database, byte for byte. A replacement
// that is not installed removes its temporary file.
#pragma once

#include "Database.h"

#include <QString>
#include <memory>

class DatabaseReplacement
{
public:
    static constexpr int keptBackups = 5;

    explicit DatabaseReplacement(const QString &databasePath);
    ~DatabaseReplacement();
    DatabaseReplacement(const DatabaseReplacement &) = delete;
    DatabaseReplacement &operator=(const DatabaseReplacement &) = delete;

    // Creates the temporary database with the given user version and opens it.
    Database &create(int userVersion);
    Database &database() { return *m_database; }
    QString temporaryPath() const { return m_temporaryPath; }

    // Closes the new database and flushes it to disk.
    void finish();
    // Keeps a copy of the old database in the backups folder. Throws KestrovaError.
    void backUpOld();
    // Renames the new database over school.db. Throws KestrovaError.
    void install();

    static QString backupFolder();

private:
    void removeTemporary();

    QString m_databasePath;
    QString m_temporaryPath;
    std::shared_ptr<Database> m_database;
    bool m_installed = false;
};
