/*
 * Wraps the SQLite C API. Database owns one connection handle. Statement compiles one SQL text
 * against it, binds QVariant values to its "?" parameters, steps it and turns the current row into
 * a RowMap. Transaction brackets work with BEGIN and COMMIT or ROLLBACK. query, queryOne and
 * execute each build a Statement, bind every parameter in order, step it, and finalize it when it
 * leaves scope. Any non-OK engine result goes to Database::fail, which throws DatabaseError, so
 * callers see failures as exceptions and never as return codes.
 */
#include "Database.h"

#include "Error.h"

#include <sqlite3.h>

Statement::Statement(Database &database, const QString &sql)
    : m_database(database)
{
    // A closed Database has a null handle, so the call is refused here before the engine is
    // reached.
    if (!database.isOpen())
        throw DatabaseError(QStringLiteral("The database is closed."));
    const QByteArray text = sql.toUtf8();
    // Only the first statement in `sql` is compiled. The tail pointer is discarded, so any text
    // after that first statement is ignored.
    if (sqlite3_prepare_v2(database.handle(), text.constData(), int(text.size()), &m_statement, nullptr)
        != SQLITE_OK)
        database.fail();
}

Statement::~Statement()
{
    // sqlite3_finalize does nothing on a null pointer, so a statement that never compiled is
    // harmless here.
    sqlite3_finalize(m_statement);
}

void Statement::bind(int index, const QVariant &value)
{
    // The engine storage class is chosen from the variant's type. Booleans and integer types
    // become 64-bit integers, so true binds as 1. Float and double become reals and byte arrays
    // become blobs. Every other type, including quint64, is bound as text from toString(); for
    // example quint64(5) binds "5".
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        bindNull(index);
        return;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        bindInteger(index, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        bindReal(index, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes the engine copy the bytes, which is needed because `bytes` is
        // destroyed when this case returns.
        if (sqlite3_bind_blob64(m_statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                SQLITE_TRANSIENT)
            != SQLITE_OK)
            m_database.fail();
        return;
    }
    default:
        // Any variant that isNull() reports as null binds NULL here instead of its text form.
        if (value.isNull()) {
            bindNull(index);
            return;
        }
        // bindText copies these bytes (SQLITE_TRANSIENT), so the local UTF-8 buffer may end with
        // this call.
        const QByteArray text = value.toString().toUtf8();
        bindText(index, std::string_view(text.constData(), size_t(text.size())));
        return;
    }
}

void Statement::bindNull(int index)
{
    if (sqlite3_bind_null(m_statement, index) != SQLITE_OK)
        m_database.fail();
}

void Statement::bindInteger(int index, qint64 value)
{
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK)
        m_database.fail();
}

void Statement::bindReal(int index, double value)
{
    if (sqlite3_bind_double(m_statement, index, value) != SQLITE_OK)
        m_database.fail();
}

void Statement::bindText(int index, std::string_view text)
{
    if (sqlite3_bind_text64(m_statement, index, text.data(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8)
        != SQLITE_OK)
        m_database.fail();
}

void Statement::bindTextInPlace(int index, std::string_view text)
{
    if (sqlite3_bind_text64(m_statement, index, text.data(), sqlite3_uint64(text.size()), SQLITE_STATIC,
                            SQLITE_UTF8)
        != SQLITE_OK)
        m_database.fail();
}

void Statement::bindAll(const QVariantList &values)
{
    // Binding is positional: values[0] fills the first "?" at index 1. Any parameter left unbound
    // stays NULL in the engine.
    for (qsizetype i = 0; i < values.size(); ++i)
        bind(int(i + 1), values.at(i));
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_statement);
    // SQLITE_ROW yields true and SQLITE_DONE yields false. Every other code, such as a busy
    // timeout or a constraint error, ends in fail(), which never returns.
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_database.fail();
}

void Statement::reset()
{
    sqlite3_reset(m_statement);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

QVariant Statement::column(int column) const
{
    // The storage class is read before any text or blob fetch, so each value comes back in its
    // stored form. NULL becomes an invalid QVariant.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        // The byte count is taken after sqlite3_column_text, so it measures the UTF-8 text just
        // produced. That means embedded NUL bytes survive.
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column)));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_statement, column)));
    }
    default:
        return {};
    }
}

RowMap Statement::row() const
{
    RowMap row;
    const int count = columnCount();
    // Keys are the engine's result column names. Two columns with the same name, such as a joined
    // table's id, are inserted under the same key, one after the other.
    for (int i = 0; i < count; ++i)
        row.insert(columnName(i), column(i));
    return row;
}

Database::Database(const QString &path)
    : m_path(path)
{
}

// The constructor is private, so open() is the only way to get a Database. It either returns one
// with an open handle or throws.
std::shared_ptr<Database> Database::open(const QString &path)
{
    std::shared_ptr<Database> database(new Database(path));
    const QByteArray file = path.toUtf8();
    const int rc = sqlite3_open_v2(file.constData(), &database->m_handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // Even when opening fails, the engine normally allocates a handle. Its message is more
        // specific than the bare code text, and close() frees that handle before the throw.
        const QString message = database->m_handle ? QString::fromUtf8(sqlite3_errmsg(database->m_handle))
                                                   : QString::fromUtf8(sqlite3_errstr(rc));
        database->close();
        throw DatabaseError(message);
    }
    sqlite3_extended_result_codes(database->m_handle, 1);
    // A writer that finds the file locked by another connection waits up to 5 seconds. After that
    // it gets SQLITE_BUSY, which becomes a DatabaseError.
    sqlite3_busy_timeout(database->m_handle, 5000);
    return database;
}

Database::~Database()
{
    close();
}

void Database::close()
{
    if (m_handle) {
        // sqlite3_close_v2 defers the real close while statements are still unfinalized. Clearing
        // the pointer makes isOpen() false and makes repeated close() calls do nothing.
        sqlite3_close_v2(m_handle);
        m_handle = nullptr;
    }
}

void Database::fail() const
{
    throw DatabaseError(m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle))
                                 : QStringLiteral("The database is closed."));
}

QList<RowMap> Database::query(const QString &sql, const QVariantList &parameters)
{
    Statement statement(*this, sql);
    statement.bindAll(parameters);
    QList<RowMap> rows;
    // Every row is copied into memory before the list is returned.
    while (statement.step())
        rows.append(statement.row());
    return rows;
}

std::optional<RowMap> Database::queryOne(const QString &sql, const QVariantList &parameters)
{
    Statement statement(*this, sql);
    statement.bindAll(parameters);
    // Only one step runs; any further rows are dropped when the statement finalizes.
    if (!statement.step())
        return std::nullopt;
    return statement.row();
}

qint64 Database::execute(const QString &sql, const QVariantList &parameters)
{
    Statement statement(*this, sql);
    statement.bindAll(parameters);
    // The loop drains the statement and discards any rows it yields. sqlite3_changes64 reports the
    // rows changed by the connection's latest INSERT, UPDATE or DELETE. For example, an UPDATE
    // whose WHERE matches nothing yields 0.
    while (statement.step()) {
    }
    return sqlite3_changes64(m_handle);
}

void Database::executeScript(const QString &sql)
{
    if (!m_handle)
        fail();
    char *error = nullptr;
    // sqlite3_exec runs the statements in order. Those before a failing statement keep their
    // effects. The engine-allocated error text must be released with sqlite3_free.
    if (sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error);
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

qint64 Database::lastInsertRowId() const
{
    // The value is connection-wide: it is the rowid of the most recent successful INSERT on this
    // handle from any caller.
    return sqlite3_last_insert_rowid(m_handle);
}

int Database::userVersion()
{
    const auto row = queryOne(QStringLiteral("PRAGMA user_version"));
    // Reads the first column of the first row; no row reads as 0.
    return row ? int(row->entries().first().second.toLongLong()) : 0;
}

void Database::setUserVersion(int version)
{
    executeScript(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

Transaction::Transaction(Database &database, Kind kind)
    : m_database(database)
{
    // IMMEDIATE takes the write lock at BEGIN, so a competing writer waits or fails here rather
    // than partway through. EXCLUSIVE also keeps other connections from reading outside WAL mode.
    m_database.executeScript(kind == Kind::Exclusive ? QStringLiteral("BEGIN EXCLUSIVE")
                                                     : QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    // Errors are ignored and no exception is thrown, because a throw from a destructor that runs
    // while a DatabaseError is unwinding would terminate the program.
    if (!m_done && m_database.isOpen())
        sqlite3_exec(m_database.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    m_database.executeScript(QStringLiteral("COMMIT"));
    // This flag is set only after COMMIT succeeds. If COMMIT throws, the destructor still issues
    // ROLLBACK.
    m_done = true;
}
