#include "MathFormula.h"

#include <QGuiApplication>
#include <QTest>

class TestMathParser : public QObject
{
    Q_OBJECT
private slots:
    void smoke()
    {
        const MathFormula f = MathFormula::typeset(QStringLiteral("\\frac{a}{b}"), QFont());
        QVERIFY2(f.ok, qPrintable(f.error));
    }
};

QTEST_MAIN(TestMathParser)
#include "tst_mathparser.moc"
