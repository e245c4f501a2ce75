/*
 * Turns an encrypted package file into a new offline database and puts it in place of the current
 * one. importPackage wraps run and turns every exception into a failure result, so callers always
 * get a result. run follows a fixed order: read the envelope, decrypt the Base64 ciphertext into a
 * parsed document, check the header and the checksum, then build tables and rows in a new database
 * in one transaction. After that it adds question images, compares row counts, adds supporting
 * indexes, and closes, backs up and installs. A throw before install means the install step is
 * never reached.
 */
#include "DatabasePackageImporter.h"

#include "Base64.h"
#include "Conversions.h"
#include "Database.h"
#include "DatabaseReplacement.h"
#include "Error.h"
#include "JsonText.h"
#include "LocalDB.h"
#include "Logging.h"
#include "PackageChecksum.h"
#include "PackageCipher.h"
#include "PackagePassphrase.h"
#include "SupportingIndexes.h"

#include <new>
#include <thread>

namespace {

// Every decryption failure gives this one message, so a wrong secret, damaged Base64 and a
// plaintext that is not an object all look the same to the user.
const QString decryptionMessage = QStringLiteral(
    "Unable to decrypt package. Make sure the encryption secret and package format match the online system.");

// Undoes JSON escapes in place; answers the new length. An escape of a character beyond
// ASCII cannot be part of Base64 and is left as a character the decoder refuses.
std::size_t unescapeInPlace(char *data, std::size_t length)
{
    // Each escape of two or six characters yields one character, so out never passes at. For
    // example "ab\/cd" has six characters and becomes "ab/cd" with five.
    std::size_t out = 0;
    for (std::size_t at = 0; at < length;) {
        if (data[at] != '\\') {
            data[out++] = data[at++];
            continue;
        }
        const char kind = data[at + 1];
        if (kind == 'u') {
            const std::string decoded = JsonText::decodeString(std::string_view(data + at, 6));
            data[out++] = decoded.size() == 1 ? decoded[0] : '\\';
            at += 6;
        } else {
            // A two-character escape such as \/ or \n decodes to its one character.
            data[out++] = JsonText::decodeString(std::string_view(data + at, 2))[0];
            at += 2;
        }
    }
    return out;
}

// Base64 decoding of a large text in two halves at once: on a busy machine, touching
// the memory of a large package takes as long as the decoding itself.
std::optional<std::size_t> decodeBase64(const char *text, std::size_t length, char *out)
{
    // Below 1 << 22 characters, or with a length that is not a multiple of four, a single call
    // decides, so the error handling stays in one place.
    constexpr std::size_t splitFrom = std::size_t(1) << 22;
    if (length < splitFrom || length % 4 != 0)
        return Base64::decodeTo(text, length, out);
    // The half is rounded down to whole groups. For 8,388,612 characters it is 4,194,304, and the
    // second part writes from byte 3,145,728.
    const std::size_t half = length / 8 * 4;
    std::optional<std::size_t> first;
    // The two decodes write to ranges of out that do not overlap, so the worker and this thread
    // never touch the same bytes.
    std::thread worker([&] { first = Base64::decodeTo(text, half, out); });
    const auto second = Base64::decodeTo(text + half, length - half, out + half / 4 * 3);
    worker.join();
    // The first half must be all full groups: padding may stand only at the very end.
    if (!first || !second || *first != half / 4 * 3)
        return std::nullopt;
    return *first + *second;
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString keyName(const PackageValue &key)
{
    return fromUtf8(JsonText::validUtf8(key.string()));
}

// An absent value passes through, and any other non-object is refused with a message naming what
// was found.
PackageValue requireObjectOrEmpty(const PackageValue &value)
{
    if (!value.isAbsent() && !value.isObject())
        throw KestrovaError(DatabasePackageImporter::typeMismatch("an object", value));
    return value;
}

PackageValue requireArrayOrEmpty(const PackageValue &value)
{
    if (!value.isAbsent() && !value.isArray())
        throw KestrovaError(DatabasePackageImporter::typeMismatch("an array", value));
    return value;
}

QString requireText(const PackageValue &value)
{
    if (value.isAbsent())
        throw KestrovaError(DatabasePackageImporter::typeMismatch("a string", value));
    return value.text();
}

QString textOrEmpty(const PackageValue &value)
{
    return value.isAbsent() ? QString() : value.text();
}

// The variant is checked in a fixed order: null first, then integer, then real, then a borrowed
// text view, and finally an owned text.
void bindValue(Statement &statement, int index, const DatabasePackageImporter::BoundValue &value)
{
    if (std::holds_alternative<std::monostate>(value))
        statement.bindNull(index);
    else if (const auto *integer = std::get_if<qint64>(&value))
        statement.bindInteger(index, *integer);
    else if (const auto *real = std::get_if<double>(&value))
        statement.bindReal(index, *real);
    else if (const auto *view = std::get_if<std::string_view>(&value))
        statement.bindTextInPlace(index, *view);
    else
        statement.bindText(index, std::get<std::string>(value));
}

} // namespace

QString DatabasePackageImporter::typeMismatch(const char *expected, const PackageValue &found)
{
    return QStringLiteral("Expected %1, found %2.").arg(QLatin1String(expected), found.kindName());
}

// This is the only entry point. Errors never leave it: each kind of exception becomes a failure
// result with a message, and running out of memory gets its own message.
DatabaseImportResult DatabasePackageImporter::importPackage(
    const std::optional<QString> &filePath, const Progress &onProgress)
{
    QString message;
    try {
        return run(filePath, onProgress);
    } catch (const KestrovaError &error) {
        message = error.message();
    } catch (const std::bad_alloc &) {
        message = QStringLiteral("There is not enough memory to import the package.");
    } catch (const std::exception &error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        message = QStringLiteral("The import failed for an unknown reason.");
    }
    qCDebug(lcImport).noquote() << "Database import failed:" << message;
    return DatabaseImportResult::failure(message);
}

DatabaseImportResult DatabasePackageImporter::run(
    const std::optional<QString> &filePath, const Progress &onProgress)
{
    const auto report = [&onProgress](const QString &text) {
        if (onProgress)
            onProgress(text);
    };

    report(QStringLiteral("Select the database package..."));
    // With no path, a failure is returned before any file is read.
    if (!filePath)
        return DatabaseImportResult::failure(QStringLiteral("No package was selected."));

    report(QStringLiteral("Reading encrypted package..."));
    PackageEnvelope envelope = PackageEnvelope::read(PackageBuffer::readFile(*filePath));
    // The file is read and parsed as an envelope before the passphrase is looked up.
    const std::optional<QByteArray> passphrase = PackagePassphrase::value();
    if (!passphrase)
        throw KestrovaError(PackagePassphrase::notConfiguredMessage());

    report(QStringLiteral("Decrypting database package..."));
    const PackageDocument document = decryptPackage(std::move(envelope), *passphrase);

    report(QStringLiteral("Validating database package..."));
    validatePackage(document);

    report(QStringLiteral("Verifying package integrity..."));
    // The checksum is tested only after the header has been checked, so a package with the wrong
    // version is reported as such and not as damaged.
    if (!verifyChecksum(document))
        throw KestrovaError(
            QStringLiteral("Package verification failed. The file may be damaged or modified."));

    const PackageValue root = document.root();
    // validatePackage has already refused an absent schema or data. Here only a present value that
    // is not an object is refused.
    const PackageValue schema = requireObjectOrEmpty(root.member("schema"));
    const PackageValue data = requireObjectOrEmpty(root.member("data"));

    DatabaseReplacement replacement(LocalDB::databasePath());
    report(QStringLiteral("Creating new offline database..."));
    Database &database = replacement.create(1);
    {
        // All tables and rows are committed together. A throw from any table or row leaves this
        // block before the commit.
        Transaction transaction(database);
        std::size_t index = 0;
        for (const PackageValue::Member member : schema.members()) {
            const QString table = keyName(member.key);
            // The counter is raised before use, so progress reads 1/N for the first table.
            report(QStringLiteral("Creating table %1/%2: %3").arg(++index).arg(schema.size()).arg(table));
            createTableFromSchema(database, table, member.value);
        }
        index = 0;
        for (const PackageValue::Member member : data.members()) {
            // Members of data that are not arrays are skipped here. verifyImportedDatabase skips
            // the same ones, so the counts match.
            if (!member.value.isArray())
                continue;
            const QString table = keyName(member.key);
            report(QStringLiteral("Importing data %1/%2: %3 (%4 rows)")
                       .arg(++index)
                       .arg(data.size())
                       .arg(table)
                       .arg(member.value.size()));
            insertRows(database, table, member.value);
        }
        transaction.commit();
    }

    report(QStringLiteral("Checking for question images..."));
    // Images are added after the tables and rows have been committed.
    const qint64 imageCount = importQuestionImages(document, database, onProgress);

    report(QStringLiteral("Verifying imported database..."));
    // A count mismatch throws here, before the replacement is finished or installed.
    const Figures figures = verifyImportedDatabase(database, document);
    // Built here, off the user-interface thread, so that the first query after the import
    // does not wait for them.
    try {
        // Only a DatabaseError is caught and logged here. A failed supporting index does not stop
        // the import.
        SupportingIndexes::ensure(database);
    } catch (const DatabaseError &error) {
        qCWarning(lcImport).noquote() << "Unable to create supporting indexes:" << error.message();
    }
    replacement.finish();

    report(QStringLiteral("Closing current offline database..."));
    closeCurrentDatabase();
    replacement.backUpOld();

    report(QStringLiteral("Removing old offline database..."));
    replacement.install();
    closeCurrentDatabase();

    DatabaseImportResult result;
    result.success = true;
    result.message = QStringLiteral("Database imported successfully.");
    // An absent package id leaves packageId empty, which toJson writes as null.
    const PackageValue packageId = root.member("package").member("package_id");
    if (!packageId.isAbsent())
        result.packageId = packageId.text();
    result.tableCount = figures.tableCount;
    result.totalRows = figures.totalRows;
    result.imageCount = imageCount;
    qCDebug(lcImport).noquote() << "Database imported:" << result.tableCount << "tables," << result.totalRows
                                << "rows," << result.imageCount << "images";
    return result;
}

PackageDocument DatabasePackageImporter::decryptPackage(
    PackageEnvelope envelope, const QByteArray &passphrase)
{
    // The IV and the tag are decoded before the ciphertext is touched, and bad Base64 in either
    // gives the decryption message.
    const auto iv = Base64::decode(envelope.ivText());
    const auto tag = Base64::decode(envelope.tagText());
    if (!iv || !tag)
        throw KestrovaError(decryptionMessage);
    PackageEnvelope::Ciphertext ciphertext = envelope.takeCiphertext();
    char *const text = ciphertext.bytes.data() + ciphertext.offset;
    std::size_t length = ciphertext.length;
    // When the ciphertext string held JSON escapes, they are undone in place, which can only
    // shorten it.
    if (ciphertext.escaped)
        length = unescapeInPlace(text, length);
    // The plaintext gets a buffer of its own, so that the file's bytes can go at once.
    PackageBuffer plaintext(length / 4 * 3);
    const auto size = decodeBase64(text, length, plaintext.data());
    ciphertext.bytes = PackageBuffer();
    // A failed decode and a failed decryption both end in the same message.
    if (!size || !PackageCipher::decryptInPlace(passphrase, *iv, *tag, plaintext.data(), *size))
        throw KestrovaError(decryptionMessage);
    try {
        // Only the first *size bytes are parsed, because padding can leave the buffer up to two
        // bytes longer than the plaintext.
        PackageDocument document = PackageDocument::read(std::move(plaintext), 0, *size);
        if (!document.root().isObject())
            throw KestrovaError(decryptionMessage);
        return document;
    } catch (const KestrovaError &error) {
        qCDebug(lcImport).noquote() << "Decrypted package is not a JSON object:" << error.message();
        throw KestrovaError(decryptionMessage);
    }
}

void DatabasePackageImporter::validatePackage(const PackageDocument &document)
{
    const PackageValue root = document.root();
    // status must be the text "success"; an absent status fails here too.
    if (!root.member("status").equals("success"))
        throw KestrovaError(QStringLiteral("Database package reports an unsuccessful status."));
    const PackageValue header = requireObjectOrEmpty(root.member("package"));
    const qint64 packageVersion = PackageEnvelope::wholeNumber(header.member("package_version"));
    // Only version 1 is accepted, for both the package and the database.
    if (packageVersion != 1)
        throw KestrovaError(QStringLiteral("Unsupported database package version: %1").arg(packageVersion));
    const qint64 databaseVersion = PackageEnvelope::wholeNumber(header.member("database_version"));
    if (databaseVersion != 1)
        throw KestrovaError(QStringLiteral("Unsupported database version: %1").arg(databaseVersion));
    // This tests only presence. The type of schema and data is checked in run.
    if (root.member("schema").isAbsent())
        throw KestrovaError(QStringLiteral("Package is missing database schema."));
    if (root.member("data").isAbsent())
        throw KestrovaError(QStringLiteral("Package is missing database data."));
}

bool DatabasePackageImporter::verifyChecksum(const PackageDocument &document)
{
    const PackageValue root = document.root();
    const PackageValue carried = root.member("package").member("checksum");
    // A package without a checksum, or with an empty one, fails verification.
    if (carried.isAbsent())
        return false;
    const std::string expected = carried.textUtf8();
    return !expected.empty() && PackageChecksum::compute(root) == expected;
}

void DatabasePackageImporter::createTableFromSchema(
    Database &database, const QString &table, const PackageValue &definition)
{
    if (!definition.isObject())
        throw KestrovaError(typeMismatch("an object", definition));
    const PackageValue columns = requireArrayOrEmpty(definition.member("columns"));
    // A table with an empty columns array is refused, because SQLite needs at least one column.
    if (columns.size() == 0)
        throw KestrovaError(QStringLiteral("Table %1 has no columns.").arg(table));
    QStringList primaryKey;
    // primary_key may be absent, which gives no key at all.
    for (const PackageValue name : requireArrayOrEmpty(definition.member("primary_key")).items())
        primaryKey.append(name.text());

    QStringList definitions;
    for (const PackageValue column : columns.items()) {
        if (!column.isObject())
            throw KestrovaError(typeMismatch("an object", column));
        const QString name = requireText(column.member("name"));
        const QString type = sqliteType(textOrEmpty(column.member("data_type")));
        const bool autoIncrement
            = textOrEmpty(column.member("extra")).toLower().contains(QLatin1String("auto_increment"));
        QString line = quoteIdentifier(name) + QLatin1Char(' ') + type;
        // A single-column key is written on the column line. AUTOINCREMENT is added only for an
        // INTEGER key, since SQLite allows it only there. For example an int id with
        // auto_increment becomes "id" INTEGER PRIMARY KEY AUTOINCREMENT.
        if (primaryKey.size() == 1 && primaryKey.first() == name) {
            line += QLatin1String(" PRIMARY KEY");
            if (autoIncrement && type == QLatin1String("INTEGER"))
                line += QLatin1String(" AUTOINCREMENT");
        }
        // A missing or false nullable makes the column NOT NULL, unless the column
        // auto-increments.
        if (!column.member("nullable").isTrue() && !autoIncrement)
            line += QLatin1String(" NOT NULL");
        const PackageValue defaultValue = column.member("default");
        if (!defaultValue.isAbsent()) {
            const QString converted = convertDefaultValue(defaultValue.text(), type);
            // An empty conversion adds no DEFAULT clause.
            if (!converted.isEmpty())
                line += QLatin1String(" DEFAULT ") + converted;
        }
        definitions.append(line);
    }
    // A key of two or more columns becomes a table constraint that lists the names in package
    // order.
    if (primaryKey.size() >= 2) {
        QStringList quoted;
        for (const QString &name : primaryKey)
            quoted.append(quoteIdentifier(name));
        definitions.append(QStringLiteral("PRIMARY KEY (%1)").arg(quoted.join(QLatin1String(", "))));
    }
    // A failure here is not caught and ends the import, which is unlike createIndex.
    database.executeScript(QStringLiteral("CREATE TABLE %1 (\n  %2\n)\n")
                               .arg(quoteIdentifier(table), definitions.join(QLatin1String(",\n  "))));

    // Indexes are created before any row is inserted, so a UNIQUE index also applies to the rows
    // inserted later.
    for (const PackageValue index : requireArrayOrEmpty(definition.member("indexes")).items())
        createIndex(database, table, index);
}

// The tests run in order and the first match wins, so "tinyint(1)" gives INTEGER, "decimal(10,2)"
// gives REAL, "varbinary" gives BLOB, and "varchar" or an empty name gives TEXT.
QString DatabasePackageImporter::sqliteType(const QString &typeName)
{
    const QString lower = typeName.toLower();
    if (lower.contains(QLatin1String("int")))
        return QStringLiteral("INTEGER");
    for (const char *fragment : { "decimal", "numeric", "float", "double", "real" }) {
        if (lower.contains(QLatin1String(fragment)))
            return QStringLiteral("REAL");
    }
    if (lower.contains(QLatin1String("blob")) || lower.contains(QLatin1String("binary")))
        return QStringLiteral("BLOB");
    return QStringLiteral("TEXT");
}

// Some examples: "current_timestamp()" gives CURRENT_TIMESTAMP, "0.00" on a REAL column stays
// 0.00, "O'Brien" gives 'O''Brien', text that is already quoted stays as it is, and blank text
// gives no default.
QString DatabasePackageImporter::convertDefaultValue(const QString &text, const QString &sqliteType)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString upper = trimmed.toUpper();
    if (upper.contains(QLatin1String("CURRENT_TIMESTAMP")))
        return QStringLiteral("CURRENT_TIMESTAMP");
    // A number is kept bare only for numeric columns. On a TEXT column the same digits are quoted
    // further down.
    if ((sqliteType == QLatin1String("INTEGER") || sqliteType == QLatin1String("REAL")) && parseReal(trimmed))
        return trimmed;
    if (upper == QLatin1String("NULL"))
        return QStringLiteral("NULL");
    if (trimmed.startsWith(QLatin1Char('\'')) || trimmed.startsWith(QLatin1Char('"')))
        return trimmed;
    return QLatin1Char('\'') + QString(trimmed).replace(QLatin1Char('\''), QLatin1String("''"))
        + QLatin1Char('\'');
}

QString DatabasePackageImporter::quoteIdentifier(const QString &name)
{
    // Inner quotation marks are doubled, so a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\""))
        + QLatin1Char('"');
}

void DatabasePackageImporter::createIndex(Database &database, const QString &table, const PackageValue &index)
{
    if (!index.isObject())
        throw KestrovaError(typeMismatch("an object", index));
    const QString name = textOrEmpty(index.member("name"));
    QStringList columns;
    for (const PackageValue column : requireArrayOrEmpty(index.member("columns")).items()) {
        if (!column.isObject())
            throw KestrovaError(typeMismatch("an object", column));
        columns.append(quoteIdentifier(textOrEmpty(column.member("name"))));
    }
    // An index without a name or without columns is skipped without a message.
    if (name.isEmpty() || columns.isEmpty())
        return;
    const QString sql
        = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
              .arg(index.member("unique").isTrue() ? QStringLiteral("UNIQUE ") : QString(),
                  quoteIdentifier(name), quoteIdentifier(table), columns.join(QLatin1String(", ")));
    // A package index that SQLite refuses is logged and skipped, so it does not stop the import.
    try {
        database.executeScript(sql);
    } catch (const DatabaseError &error) {
        qCDebug(lcImport).noquote() << "Index" << name << "on" << table << "skipped:" << error.message();
    }
}

void DatabasePackageImporter::insertRows(Database &database, const QString &table, const PackageValue &rows)
{
    // An empty array inserts nothing and prepares no statement.
    if (rows.size() == 0)
        return;
    // The first row's keys fix the columns and their order for the whole table. Keys that appear
    // only in later rows are dropped.
    const PackageValue first = *rows.items().begin();
    if (!first.isObject())
        throw KestrovaError(typeMismatch("an object", first));
    std::vector<std::string> columns;
    QStringList quoted;
    for (const PackageValue::Member member : first.members()) {
        columns.push_back(member.key.string());
        quoted.append(quoteIdentifier(keyName(member.key)));
    }
    // For three columns, "?, " is repeated to "?, ?, ?, " and the chop leaves "?, ?, ?".
    const QString placeholders = QStringLiteral("?, ").repeated(qsizetype(columns.size())).chopped(2);
    Statement statement(database,
        QStringLiteral("INSERT INTO %1\n(%2)\nVALUES (%3)\n")
            .arg(quoteIdentifier(table), quoted.join(QLatin1String(", ")), placeholders));

    // bound marks which columns of the current row already have a value.
    std::vector<char> bound(columns.size());
    for (const PackageValue row : rows.items()) {
        if (!row.isObject())
            throw KestrovaError(typeMismatch("an object", row));
        std::fill(bound.begin(), bound.end(), 0);
        std::size_t ordinal = 0;
        for (const PackageValue::Member member : row.members()) {
            // Rows usually repeat the first row's keys in the same order.
            std::size_t column = ordinal++;
            // The fast path takes the key in the same place as in the first row. Otherwise the
            // columns are searched from the start, and a key that matches no column is skipped.
            if (column >= columns.size() || !member.key.equals(columns[column])) {
                column = 0;
                while (column < columns.size() && !member.key.equals(columns[column]))
                    ++column;
                if (column == columns.size())
                    continue;
            }
            // When a row repeats a key, its first value wins.
            if (bound[column])
                continue;
            bound[column] = 1;
            bindValue(statement, int(column + 1), convertValue(member.value));
        }
        // Every column is bound on every row, so no row depends on the values bound for the row
        // before.
        for (std::size_t column = 0; column < columns.size(); ++column) {
            if (!bound[column])
                bindValue(statement, int(column + 1), std::monostate());
        }
        statement.step();
        // The reset lets the one prepared statement be reused for the next row.
        statement.reset();
    }
}

DatabasePackageImporter::BoundValue DatabasePackageImporter::convertValue(const PackageValue &value)
{
    switch (value.type()) {
    case PackageValue::Type::Missing:
    case PackageValue::Type::Null:
        return std::monostate();
    case PackageValue::Type::Bool:
        // Booleans are stored as the integers 1 and 0.
        return qint64(value.isTrue() ? 1 : 0);
    case PackageValue::Type::Integer:
        // An integer too large for qint64 is bound as a real.
        if (value.isBigInteger())
            return value.toReal();
        return value.toInteger();
    case PackageValue::Type::Real:
        return value.toReal();
    case PackageValue::Type::String:
        // An unescaped text is bound as a view into the document's bytes, and the document
        // outlives the insert.
        if (!value.hasEscapes())
            return value.rawString();
        return JsonText::validUtf8(value.string());
    case PackageValue::Type::Array:
    case PackageValue::Type::Object:
        // A nested array or object is stored as its JSON text.
        return JsonText::validUtf8(value.textUtf8());
    }
    return std::monostate();
}

DatabasePackageImporter::Figures DatabasePackageImporter::verifyImportedDatabase(
    Database &database, const PackageDocument &document)
{
    Figures figures;
    // This skips the same non-array members as run, so tableCount counts only the tables that were
    // filled.
    for (const PackageValue::Member member : document.root().member("data").members()) {
        if (!member.value.isArray())
            continue;
        const QString table = keyName(member.key);
        const auto row = database.queryOne(
            QStringLiteral("SELECT COUNT(*) AS count FROM %1").arg(quoteIdentifier(table)));
        // A missing result row or an empty one counts as zero rows.
        const qint64 found = row && !row->isEmpty() ? row->entries().first().second.toLongLong() : 0;
        const qint64 expected = qint64(member.value.size());
        // Any difference, such as 500 rows expected and 499 found, stops the import before the new
        // database is installed.
        if (found != expected)
            throw KestrovaError(
                QStringLiteral("Verification failed for table %1. Expected %2 rows, found %3.")
                    .arg(table)
                    .arg(expected)
                    .arg(found));
        ++figures.tableCount;
        figures.totalRows += found;
    }
    return figures;
}

void DatabasePackageImporter::closeCurrentDatabase()
{
    // A failure to close is only logged, so the steps after it still run.
    try {
        LocalDB::closeDatabase();
    } catch (const std::exception &error) {
        qCDebug(lcImport).noquote() << "Closing the offline database failed:" << error.what();
    }
}
