// Access to the school database, school.db in the data folder: the one process-wide
// handle, the lenient number readings, and the queries of the examination module.
//
// Every query begins with getDB(). Queries bind values through "?" parameters and let
// engine failures (DatabaseError) reach their caller.
#pragma once

#include "Database.h"
#include "RowMap.h"

#include <memory>
#include <optional>

class LocalDB
{
public:
    static constexpr int schemaVersion = 2;

    // Full path of school.db in the data folder.
    static QString databasePath();

    // The shared open handle, opened first when it is absent or was closed.
    static std::shared_ptr<Database> getDB();
    // Closes the shared handle if it is open; the next getDB() opens the file again.
    static void closeDatabase();

    static qint64 toInt(const QVariant &value);
    static double toDouble(const QVariant &value);

    // The student with this registration number (compared as stored), with users.username,
    // users.role, classes.class_name and departments.dept_name; nothing when none matches.
    static std::optional<RowMap> loginStudent(const QString &registrationNumber);
};
