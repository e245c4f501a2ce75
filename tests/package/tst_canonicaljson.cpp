/*
 * Tests the JSON reader and the canonical writer that package checksums rest on. canonical reads a
 * text into a PackageDocument and writes its root back through CanonicalJsonWriter, so each shared
 * vector checks reader and writer together. readError returns the KestrovaError message that a bad
 * text raises, or an empty string when reading succeeds. Further tests fix repeated keys in larger
 * objects, the exact text the checksum covers, the nesting limit, and the plain text form of
 * values.
 */
#include "CanonicalJsonWriter.h"
#include "CanonicalVectors.h"
#include "Error.h"
#include "JsonText.h"
#include "PackageChecksum.h"
#include "PackageDocument.h"

#include <QCryptographicHash>
#include <QTest>

class TestCanonicalJson : public QObject
{
    Q_OBJECT

    static QByteArray canonical(const QByteArray &json)
    {
        // Reading throws on malformed input and canonical lets the exception escape, so it is used
        // only with valid texts.
        const PackageDocument document = PackageDocument::read(json.toStdString());
        return QByteArray::fromStdString(CanonicalJsonWriter::text(document.root()));
    }

    static QString readError(const QByteArray &json)
    {
        try {
            PackageDocument::read(json.toStdString());
        } catch (const KestrovaError &error) {
            return error.message();
        }
        // An empty result means reading succeeded, which fails any row that expects a message.
        return {};
    }

private slots:
    void canonicalForm_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        for (const CanonicalVector &vector : canonicalVectors())
            QTest::newRow(vector.name) << QByteArray(vector.input) << QByteArray(vector.expected);
    }

    void canonicalForm()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QCOMPARE(canonical(input), expected);
    }

    void repeatedKeysInLargeObjects()
    {
        // The object has forty keys, k0 to k39, and then k3 again. The repeat must keep position 3
        // and take the last value, and the object stays at 40 members rather than 41.
        QByteArray json = "{";
        for (int i = 0; i < 40; ++i)
            json += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
        json += "\"k3\":\"last\"}";
        const QByteArray text = canonical(json);
        QVERIFY(text.startsWith("{\"k0\":0,\"k1\":1,\"k2\":2,\"k3\":\"last\",\"k4\":4,"));
        QVERIFY(text.endsWith(",\"k39\":39}"));
        const PackageDocument document = PackageDocument::read(json.toStdString());
        QCOMPARE(document.root().size(), std::size_t(40));
        QCOMPARE(document.root().member("k3").string(), std::string("last"));
    }

    void checksumCanonicalText()
    {
        // The canonical text drops status, package_id and checksum. It orders the top level as
        // package, schema, data, question_images regardless of input order, writes null for an
        // absent question_images, and shortens 2.50 to 2.5.
        const PackageDocument document = PackageDocument::read(
            R"j({"data":{"t":[{"b":1,"a":2.50}]},"status":"success","package":{"checksum":"x","package_version":1,"package_id":7,"note":"é/"},"schema":{"t":{}}})j");
        QCOMPARE(QByteArray::fromStdString(PackageChecksum::canonicalText(document.root())),
            QByteArray(
                R"j({"package":{"package_version":1,"note":"é/"},"schema":{"t":{}},"data":{"t":[{"b":1,"a":2.5}]},"question_images":null})j"));
        // compute gives the lowercase hex SHA-256 of exactly that canonical text.
        QCOMPARE(QByteArray::fromStdString(PackageChecksum::compute(document.root())),
            QCryptographicHash::hash(
                QByteArray::fromStdString(PackageChecksum::canonicalText(document.root())),
                QCryptographicHash::Sha256)
                .toHex());
    }

    void refusesBadText_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << QByteArray("hello")
                                  << "Invalid JSON at position 0: unexpected character.";
        // Positions are byte offsets into the input: for the UTF-8 rows, offset 2 is the first
        // byte inside the string. Encoded surrogates and overlong forms are refused like other
        // malformed sequences.
        QTest::newRow("trailing text") << QByteArray(
            "{} x") << "Invalid JSON at position 3: unexpected text after the end of the document.";
        QTest::newRow("malformed UTF-8")
            << QByteArray("[\"\xC3\x28\"]") << "Invalid JSON at position 2: malformed UTF-8.";
        QTest::newRow("encoded surrogate")
            << QByteArray("[\"\xED\xA0\x80\"]") << "Invalid JSON at position 2: malformed UTF-8.";
        QTest::newRow("overlong") << QByteArray("[\"\xC0\xAF\"]")
                                  << "Invalid JSON at position 2: malformed UTF-8.";
        QTest::newRow("raw control character")
            << QByteArray("[\"a\nb\"]") << "Invalid JSON at position 3: control character in a string.";
        QTest::newRow("bad escape") << QByteArray(R"j(["\x"])j")
                                    << "Invalid JSON at position 2: invalid escape.";
        // The number ends after the leading 0, so the 1 at offset 2 is reported as a missing
        // separator.
        QTest::newRow("leading zero")
            << QByteArray("[01]") << "Invalid JSON at position 2: expected ',' or ']'.";
        QTest::newRow("huge number") << QByteArray("[1e400]")
                                     << "Invalid JSON at position 1: number out of range.";
        QTest::newRow("unterminated")
            << QByteArray("{\"a\":[1,2") << "Invalid JSON at position 9: unexpected end of input.";
        // 100000 opening brackets are refused at offset 512, as soon as the depth limit is passed.
        QTest::newRow("deep nesting")
            << QByteArray(100000, '[') << "Invalid JSON at position 512: nesting deeper than 512 levels.";
    }

    void refusesBadText()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        QCOMPARE(readError(input), message);
    }

    void nestingUpToTheLimitIsRead()
    {
        // Exactly maxDepth nested arrays are accepted and written back unchanged, the other side
        // of the deep-nesting row.
        const QByteArray json
            = QByteArray(PackageDocument::maxDepth, '[') + QByteArray(PackageDocument::maxDepth, ']');
        QCOMPARE(canonical(json), json);
    }

    void textForms_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << QByteArray(R"j(["a\nb"])j") << "a\nb";
        QTest::newRow("integer") << QByteArray("[12]") << "12";
        QTest::newRow("real") << QByteArray("[1.0]") << "1.0";
        QTest::newRow("null") << QByteArray("[null]") << "null";
        // text() writes strings without quotes, and joins arrays and objects with ", " and ": ".
        QTest::newRow("array and object")
            << QByteArray(R"j([[1,"x",null,{"k":true}]])j") << "[1, x, null, {k: true}]";
    }

    void textForms()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, text);
        const PackageDocument document = PackageDocument::read(input.toStdString());
        // The value under test is the first element of the root array.
        QCOMPARE((*document.root().items().begin()).text(), text);
    }
};

QTEST_GUILESS_MAIN(TestCanonicalJson)
#include "tst_canonicaljson.moc"
