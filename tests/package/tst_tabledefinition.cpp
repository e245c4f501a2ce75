/*
 * Tests the schema and row helpers of DatabasePackageImporter against in-memory SQLite. It covers
 * building tables and indexes from a JSON schema, mapping source column types and default values
 * to SQLite, and storing JSON row values. createTable parses a definition, builds the table and
 * returns its CREATE TABLE text from sqlite_master. The expected strings must therefore match the
 * generator's exact quoting, spacing and newlines. The data-driven tests pair each input with its
 * expected output.
 */
#include "Database.h"
#include "DatabasePackageImporter.h"
#include "Error.h"
#include "PackageDocument.h"

#include <QTest>

class TestTableDefinition : public QObject
{
    Q_OBJECT

    static QString createTable(const QByteArray &definition, const QString &table = QStringLiteral("t"))
    {
        // Each call opens its own :memory: database, so tables from earlier rows never collide.
        auto database = Database::open(QStringLiteral(":memory:"));
        const PackageDocument document = PackageDocument::read(definition.toStdString());
        DatabasePackageImporter::createTableFromSchema(*database, table, document.root());
        // sqlite_master keeps the statement text exactly as it was issued, so the generated SQL
        // can be compared word for word.
        return database->queryOne(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table'"))
            ->value(QStringLiteral("sql"))
            .toString();
    }

private slots:
    void createTableText_data()
    {
        QTest::addColumn<QByteArray>("definition");
        QTest::addColumn<QString>("sql");
        // A single auto_increment integer key becomes an inline INTEGER PRIMARY KEY AUTOINCREMENT
        // with no NOT NULL. varchar maps to TEXT, and nullable true leaves out NOT NULL.
        QTest::newRow("auto-increment integer key") << QByteArray(
            R"j({"columns":[{"name":"id","data_type":"int(11)","nullable":false,"extra":"auto_increment"},
                                         {"name":"name","data_type":"varchar(50)","nullable":true}],
                              "primary_key":["id"]})j")
                                                    << "CREATE TABLE \"t\" (\n  \"id\" INTEGER PRIMARY KEY "
                                                       "AUTOINCREMENT,\n  \"name\" TEXT\n)";
        // Even with AUTO_INCREMENT in extra, a varchar key gets only an inline TEXT PRIMARY KEY,
        // without AUTOINCREMENT.
        QTest::newRow("auto-increment text key") << QByteArray(
            R"j({"columns":[{"name":"code","data_type":"varchar(10)","extra":"AUTO_INCREMENT"}],"primary_key":["code"]})j")
                                                 << "CREATE TABLE \"t\" (\n  \"code\" TEXT PRIMARY KEY\n)";
        // A key of more than one column moves to a separate PRIMARY KEY clause after the column
        // list.
        QTest::newRow("composite key") << QByteArray(
            R"j({"columns":[{"name":"a","data_type":"int","nullable":true},{"name":"b","data_type":"int","nullable":true}],
                              "primary_key":["a","b"]})j")
                                       << "CREATE TABLE \"t\" (\n  \"a\" INTEGER,\n  \"b\" INTEGER,\n  "
                                          "PRIMARY KEY (\"a\", \"b\")\n)";
        // Only the JSON literal true counts as nullable. The string YES, the number 1 and a
        // missing key all yield NOT NULL. Columns without data_type fall back to TEXT.
        QTest::newRow("nullable other than true") << QByteArray(
            R"j({"columns":[{"name":"a","nullable":"YES"},{"name":"b","nullable":1},{"name":"c"},{"name":"d","nullable":true}]})j")
                                                  << "CREATE TABLE \"t\" (\n  \"a\" TEXT NOT NULL,\n  \"b\" "
                                                     "TEXT NOT NULL,\n  \"c\" TEXT NOT NULL,\n  \"d\" "
                                                     "TEXT\n)";
        // Double quotes inside a column name are doubled within the quoted identifier.
        QTest::newRow("quoted names")
            << QByteArray("{\"columns\":[{\"name\":\"say \\\"hi\\\"\",\"nullable\":true}]}")
            << "CREATE TABLE \"t\" (\n  \"say \"\"hi\"\"\" TEXT\n)";
    }

    void createTableText()
    {
        QFETCH(QByteArray, definition);
        QFETCH(QString, sql);
        QCOMPARE(createTable(definition), sql);
    }

    void quotedTableName()
    {
        const QByteArray definition = R"j({"columns":[{"name":"a","nullable":true}]})j";
        // Table names are quoted the same way, so odd"name becomes "odd""name".
        QVERIFY(createTable(definition, QStringLiteral("odd\"name"))
                    .startsWith(QStringLiteral("CREATE TABLE \"odd\"\"name\" (")));
    }

    void types_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        // Types map by family: integer kinds to INTEGER, decimal and floating kinds to REAL,
        // binary and blob kinds to BLOB, and dates, enum, json and an empty name to TEXT.
        // Uppercase BIGINT maps like lowercase, and point is pinned to INTEGER.
        QTest::newRow("tinyint(1)") << "tinyint(1)"
                                    << "INTEGER";
        QTest::newRow("bigint") << "BIGINT"
                                << "INTEGER";
        QTest::newRow("decimal(10,2)") << "decimal(10,2)"
                                       << "REAL";
        QTest::newRow("double") << "double"
                                << "REAL";
        QTest::newRow("varbinary(16)") << "varbinary(16)"
                                       << "BLOB";
        QTest::newRow("longblob") << "longblob"
                                  << "BLOB";
        QTest::newRow("datetime") << "datetime"
                                  << "TEXT";
        QTest::newRow("enum") << "enum('a','b')"
                              << "TEXT";
        QTest::newRow("json") << "json"
                              << "TEXT";
        QTest::newRow("point") << "point"
                               << "INTEGER";
        QTest::newRow("empty") << ""
                               << "TEXT";
    }

    void types()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QCOMPARE(DatabasePackageImporter::sqliteType(name), type);
    }

    void defaults_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("clause");
        // Defaults are trimmed first, so " 1.5 " gives 1.5. A default stays bare only when it is
        // numeric on a numeric type; the same 0 on TEXT, or abc on INTEGER, becomes a quoted
        // literal.
        QTest::newRow("0 on INTEGER") << "0"
                                      << "INTEGER"
                                      << "0";
        QTest::newRow("0 on TEXT") << "0"
                                   << "TEXT"
                                   << "'0'";
        QTest::newRow("1.5 on REAL") << " 1.5 "
                                     << "REAL"
                                     << "1.5";
        // Single quotes inside a literal are doubled, so O'Neil becomes 'O''Neil'.
        QTest::newRow("O'Neil") << "O'Neil"
                                << "TEXT"
                                << "'O''Neil'";
        // null in any letter case becomes the NULL keyword, and current_timestamp() drops its
        // parentheses to become CURRENT_TIMESTAMP.
        QTest::newRow("null") << "null"
                              << "INTEGER"
                              << "NULL";
        QTest::newRow("NuLL") << "NuLL"
                              << "TEXT"
                              << "NULL";
        QTest::newRow("current_timestamp()") << "current_timestamp()"
                                             << "TEXT"
                                             << "CURRENT_TIMESTAMP";
        // A blank default returns an empty clause, and the table builder then writes no DEFAULT at
        // all, as defaultsInTheStatement shows for column e.
        QTest::newRow("blank") << "   "
                               << "TEXT"
                               << "";
        // Text already wrapped in single or double quotes passes through unchanged instead of
        // being quoted again.
        QTest::newRow("quoted") << "'x'"
                                << "TEXT"
                                << "'x'";
        QTest::newRow("double quoted") << "\"x\""
                                       << "TEXT"
                                       << "\"x\"";
        QTest::newRow("text on INTEGER") << "abc"
                                         << "INTEGER"
                                         << "'abc'";
    }

    void defaults()
    {
        QFETCH(QString, text);
        QFETCH(QString, type);
        QFETCH(QString, clause);
        QCOMPARE(DatabasePackageImporter::convertDefaultValue(text, type), clause);
    }

    void defaultsInTheStatement()
    {
        // Number defaults print bare, while a blank string and a JSON null produce no DEFAULT
        // clause. No column sets nullable, so every column here is NOT NULL.
        const QByteArray definition = R"j({"columns":[{"name":"n","data_type":"int","default":0},
                                            {"name":"s","data_type":"varchar(9)","default":"O\u0027Neil"},
                                            {"name":"c","data_type":"timestamp","default":"current_timestamp()"},
                                            {"name":"e","data_type":"text","default":" "},
                                            {"name":"z","data_type":"text","default":null}]})j";
        QCOMPARE(createTable(definition),
            QStringLiteral("CREATE TABLE \"t\" (\n  \"n\" INTEGER NOT NULL DEFAULT 0,\n"
                           "  \"s\" TEXT NOT NULL DEFAULT 'O''Neil',\n"
                           "  \"c\" TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,\n  \"e\" TEXT NOT NULL,\n"
                           "  \"z\" TEXT NOT NULL\n)"));
    }

    void indexes()
    {
        auto database = Database::open(QStringLiteral(":memory:"));
        // Of five index entries only two survive. The second t_ab is dropped because the first one
        // kept that name, the empty name and the empty column list are skipped, and unique 1 does
        // not count as unique, so t_b is a plain index.
        const PackageDocument document = PackageDocument::read(
            R"j({"columns":[{"name":"a","nullable":true},{"name":"b","nullable":true}],
                "indexes":[{"name":"t_ab","columns":[{"name":"a"},{"name":"b"}],"unique":true},
                           {"name":"t_ab","columns":[{"name":"b"}]},
                           {"name":"","columns":[{"name":"a"}]},
                           {"name":"t_none","columns":[]},
                           {"name":"t_b","columns":[{"name":"b"}],"unique":1}]})j");
        DatabasePackageImporter::createTableFromSchema(*database, QStringLiteral("t"), document.root());
        const auto rows = database->query(
            QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name"));
        // The rows are ordered by name, so t_ab comes before t_b.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).value(QStringLiteral("sql")).toString(),
            QStringLiteral("CREATE UNIQUE INDEX \"t_ab\" ON \"t\" (\"a\", \"b\")"));
        QCOMPARE(rows.at(1).value(QStringLiteral("sql")).toString(),
            QStringLiteral("CREATE INDEX \"t_b\" ON \"t\" (\"b\")"));
    }

    void rowValues_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QVariant>("stored");
        // JSON scalars keep their kind: integers as qint64, numbers with a fraction or an exponent
        // as double, strings unescaped, booleans as 0 and 1, and null as SQL NULL.
        QTest::newRow("null") << QByteArray("null") << QVariant();
        QTest::newRow("integer") << QByteArray("42") << QVariant(qint64(42));
        QTest::newRow("real") << QByteArray("2.5") << QVariant(2.5);
        QTest::newRow("exponent") << QByteArray("1e2") << QVariant(100.0);
        QTest::newRow("text") << QByteArray("\"a\\\"b\"") << QVariant(QStringLiteral("a\"b"));
        QTest::newRow("true") << QByteArray("true") << QVariant(qint64(1));
        QTest::newRow("false") << QByteArray("false") << QVariant(qint64(0));
        // Arrays and objects are stored as readable text rather than JSON. Strings lose their
        // quotes, items are joined by a comma and a space, and 2.0 keeps its fraction.
        QTest::newRow("array") << QByteArray("[1,\"x\",null]") << QVariant(QStringLiteral("[1, x, null]"));
        QTest::newRow("object") << QByteArray("{\"k\":\"v\",\"n\":2.0}")
                                << QVariant(QStringLiteral("{k: v, n: 2.0}"));
    }

    void rowValues()
    {
        QFETCH(QByteArray, value);
        QFETCH(QVariant, stored);
        auto database = Database::open(QStringLiteral(":memory:"));
        // Column v has no declared type, so SQLite converts nothing and the stored value keeps the
        // type the importer bound.
        database->executeScript(QStringLiteral("CREATE TABLE t (v)"));
        // The value is wrapped as a one-row array with a single v field, the row shape that
        // insertRows reads.
        const PackageDocument rows = PackageDocument::read("[{\"v\":" + value.toStdString() + "}]");
        DatabasePackageImporter::insertRows(*database, QStringLiteral("t"), rows.root());
        QCOMPARE(database->queryOne(QStringLiteral("SELECT v FROM t"))->value(QStringLiteral("v")), stored);
    }
};

QTEST_GUILESS_MAIN(TestTableDefinition)
#include "tst_tabledefinition.moc"
