// Replaces the offline database with the contents of a database package (.vqd): reads
// and checks the envelope, decrypts it, validates the document and verifies its
// checksum, then builds the new database from the package's schema and data, writes
// the question images and verifies the row counts.
//
// importPackage never lets a failure escape: every failure becomes a
// DatabaseImportResult. It may run on a worker thread; onProgress is then called on
// that thread. One import runs at a time.
#pragma once

#include "DatabaseImportResult.h"
#include "PackageDocument.h"
#include "PackageEnvelope.h"

#include <QString>
#include <functional>
#include <optional>
#include <variant>

class Database;

class DatabasePackageImporter
{
public:
    using Progress = std::function<void(const QString &)>;

    // The whole import. `filePath` is the file that the user chose; nothing when the
    // choice was cancelled.
    static DatabaseImportResult importPackage(
        const std::optional<QString> &filePath, const Progress &onProgress);

    // Decrypts the document that a checked envelope carries. Throws KestrovaError with
    // the decryption message when anything fails.
    static PackageDocument decryptPackage(PackageEnvelope envelope, const QByteArray &passphrase);
    // Throws KestrovaError with the first validation message that applies.
    static void validatePackage(const PackageDocument &document);
    static bool verifyChecksum(const PackageDocument &document);

    static void createTableFromSchema(
        Database &database, const QString &table, const PackageValue &definition);
    static QString sqliteType(const QString &typeName);
    static QString convertDefaultValue(const QString &text, const QString &sqliteType);
    static QString quoteIdentifier(const QString &name);
    static void createIndex(Database &database, const QString &table, const PackageValue &index);
    static void insertRows(Database &database, const QString &table, const PackageValue &rows);

    // A row value ready to be bound: NULL, an integer, a real or a UTF-8 text (a view
    // into the document when the text needs no decoding).
    using BoundValue = std::variant<std::monostate, qint64, double, std::string_view, std::string>;
    static BoundValue convertValue(const PackageValue &value);

    struct Figures
    {
        qint64 tableCount = 0;
        qint64 totalRows = 0;
    };
    static Figures verifyImportedDatabase(Database &database, const PackageDocument &document);

    // Writes the question images to the images folder and points questions.image at
    // them; answers the number of images written.
    static qint64 importQuestionImages(
        const PackageDocument &document, Database &database, const Progress &onProgress);
    static int saveQuestionImage(const QString &path, const QString &contents, const QString &folder,
        Database &database, const Progress &onProgress);
    static QString imagesFolder();

    static void closeCurrentDatabase();

    // "Expected an object, found a string." and the like.
    static QString typeMismatch(const char *expected, const PackageValue &found);

private:
    static DatabaseImportResult run(const std::optional<QString> &filePath, const Progress &onProgress);
};
