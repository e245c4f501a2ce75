#include "Conversions.h"
#include "RowMap.h"

#include <QTest>

class TestConversions : public QObject
{
    Q_OBJECT

private slots:
    void toIntReadsLeniently_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("integer") << QVariant(qint64(42)) << qint64(42);
        QTest::newRow("text 12") << QVariant(QStringLiteral("12")) << qint64(12);
        QTest::newRow("text with spaces") << QVariant(QStringLiteral(" 12 ")) << qint64(12);
        QTest::newRow("signed text") << QVariant(QStringLiteral("-7")) << qint64(-7);
        // Text must be a whole integer after trimming, so 12.5 as text gives 0, while the real
        // 3.99 is truncated toward zero to 3 and -7.9 to -7.
        QTest::newRow("text 12.5") << QVariant(QStringLiteral("12.5")) << qint64(0);
        QTest::newRow("letters") << QVariant(QStringLiteral("abc")) << qint64(0);
        QTest::newRow("null") << QVariant() << qint64(0);
        QTest::newRow("real 3.99") << QVariant(3.99) << qint64(3);
        QTest::newRow("real 7.9") << QVariant(7.9) << qint64(7);
        QTest::newRow("real -7.9") << QVariant(-7.9) << qint64(-7);
        // A value too large for qint64 reads as 0 instead of wrapping.
        QTest::newRow("out of range") << QVariant(QStringLiteral("99999999999999999999")) << qint64(0);
        // Byte arrays, the form blob columns arrive in, are parsed like text.
        QTest::newRow("blob digits") << QVariant(QByteArray("15")) << qint64(15);
    }
    void toIntReadsLeniently()
    {
        QFETCH(QVariant, value);
        QFETCH(qint64, expected);
        QCOMPARE(toInt(value), expected);
    }

    void toDoubleReadsLeniently_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("text 12.50") << QVariant(QStringLiteral("12.50")) << 12.5;
        QTest::newRow("empty text") << QVariant(QString()) << 0.0;
        QTest::newRow("null") << QVariant() << 0.0;
        QTest::newRow("integer 7") << QVariant(qint64(7)) << 7.0;
        QTest::newRow("real") << QVariant(49.99) << 49.99;
        // Surrounding spaces and exponent notation are accepted, but a thousands separator makes
        // the whole text unreadable, so 1,000 gives 0.
        QTest::newRow("exponent") << QVariant(QStringLiteral(" 1e3 ")) << 1000.0;
        QTest::newRow("thousands separator") << QVariant(QStringLiteral("1,000")) << 0.0;
        QTest::newRow("letters") << QVariant(QStringLiteral("ten")) << 0.0;
    }
    void toDoubleReadsLeniently()
    {
        QFETCH(QVariant, value);
        QFETCH(double, expected);
        QCOMPARE(toDouble(value), expected);
    }

    void textOfKeepsTheRealPoint()
    {
        // Whole reals keep a .0 so they stay distinct from integers, and a null variant gives a
        // null QString.
        QCOMPARE(textOf(QVariant(12.0)), QStringLiteral("12.0"));
        QCOMPARE(textOf(QVariant(49.99)), QStringLiteral("49.99"));
        QCOMPARE(textOf(QVariant(qint64(12))), QStringLiteral("12"));
        QCOMPARE(textOf(QVariant()), QString());
    }
};

QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
