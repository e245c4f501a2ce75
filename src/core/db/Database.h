// A small RAII wrapper over the SQLite C API: one open database file, prepared
// statements with "?" parameters bound from QVariant values, rows read as RowMap.
// Every engine failure throws DatabaseError with the engine's message.
#pragma once

#include "RowMap.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class Database;

class Statement
{
public:
    Statement(Database &database, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Binds one value to the 1-based parameter `index`.
    void bind(int index, const QVariant &value);
    void bindAll(const QVariantList &values);
    void bindNull(int index);
    void bindInteger(int index, qint64 value);
    void bindReal(int index, double value);
    // UTF-8 text, copied by the engine.
    void bindText(int index, std::string_view text);
    // UTF-8 text that is not copied: it must stay alive until the statement has stepped.
    void bindTextInPlace(int index, std::string_view text);

    // Runs one step; true while a row is available.
    bool step();
    // Makes the statement ready to run again; its bindings stay.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    QVariant column(int column) const;
    RowMap row() const;

private:
    Database &m_database;
    sqlite3_stmt *m_statement = nullptr;
};

class Database
{
public:
    // Opens (creating when missing) the database file at `path`.
    static std::shared_ptr<Database> open(const QString &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString path() const { return m_path; }
    bool isOpen() const { return m_handle != nullptr; }
    void close();

    QList<RowMap> query(const QString &sql, const QVariantList &parameters = {});
    std::optional<RowMap> queryOne(const QString &sql, const QVariantList &parameters = {});
    // Runs a statement that returns no rows; answers the number of rows changed.
    qint64 execute(const QString &sql, const QVariantList &parameters = {});
    // Runs one or more statements separated by ";" without parameters.
    void executeScript(const QString &sql);
    qint64 lastInsertRowId() const;

    int userVersion();
    void setUserVersion(int version);

    sqlite3 *handle() const { return m_handle; }
    [[noreturn]] void fail() const;

private:
    explicit Database(const QString &path);

    QString m_path;
    sqlite3 *m_handle = nullptr;
};

// BEGIN on construction (IMMEDIATE, or EXCLUSIVE when asked), ROLLBACK on destruction
// unless commit() was called.
class Transaction
{
public:
    enum class Kind { Immediate, Exclusive };
    explicit Transaction(Database &database, Kind kind = Kind::Immediate);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Database &m_database;
    bool m_done = false;
};
