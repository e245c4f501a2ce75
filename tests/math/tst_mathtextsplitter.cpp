/*
 * Table-driven checks of splitMathText, which cuts a string into plain and formula runs at inline
 * \( and \) delimiters. describe flattens each run to a prefixed string, so a whole split compares
 * as one QStringList. The rows fix the edge rules: formulas are trimmed, may span lines, do not
 * nest and end at the first closing delimiter. An unclosed opening stays plain text. A blank
 * formula is dropped, unless the text holds only blank formulas, in which case the whole text is
 * shown as written.
 */
#include "MathTextSplitter.h"

#include <QTest>

class TestMathTextSplitter : public QObject
{
    Q_OBJECT

    // "P:" a plain run, "F:" a formula run.
    static QStringList describe(const QList<MathTextRun> &runs)
    {
        QStringList result;
        for (const MathTextRun &run : runs)
            result.append((run.kind == MathTextRun::Kind::Plain ? QStringLiteral("P:") : QStringLiteral("F:"))
                + run.text);
        return result;
    }

private slots:
    void splitsTextIntoRuns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("runs");
        QTest::newRow("formula in the middle")
            << QStringLiteral("Find \\(x+1\\) now") << QStringList { "P:Find ", "F:x+1", "P: now" };
        QTest::newRow("two formulas around a word")
            << QStringLiteral("\\(a\\) and \\(b\\)") << QStringList { "F:a", "P: and ", "F:b" };
        QTest::newRow("formula over two lines") << QStringLiteral("\\(a\n+b\\)") << QStringList { "F:a\n+b" };
        QTest::newRow("formula trimmed") << QStringLiteral("\\(  x \n\\)") << QStringList { "F:x" };
        QTest::newRow("only a blank formula is shown as written")
            << QStringLiteral("\\( \\)") << QStringList { "P:\\( \\)" };
        QTest::newRow("only blank formulas")
            << QStringLiteral("\\(\\)\\( \\)") << QStringList { "P:\\(\\)\\( \\)" };
        // The dropped formula leaves its two neighbouring plain runs separate rather than merged
        // into one.
        QTest::newRow("blank formula between words is dropped")
            << QStringLiteral("a \\( \\) b") << QStringList { "P:a ", "P: b" };
        QTest::newRow("no delimiters") << QStringLiteral("plain text") << QStringList { "P:plain text" };
        // Empty input still gives one plain run with empty text, never an empty list.
        QTest::newRow("empty text") << QString() << QStringList { "P:" };
        QTest::newRow("unclosed opening stays plain")
            << QStringLiteral("\\(x\\) then \\(y") << QStringList { "F:x", "P: then \\(y" };
        QTest::newRow("first closing ends the formula")
            << QStringLiteral("\\(a\\) b\\)") << QStringList { "F:a", "P: b\\)" };
        QTest::newRow("formulas do not nest")
            << QStringLiteral("\\(a \\(b\\) c\\)") << QStringList { "F:a \\(b", "P: c\\)" };
        // Only \( \) counts as a delimiter; \[ \] and dollar signs pass through as plain text.
        QTest::newRow("display delimiters are plain text")
            << QStringLiteral("\\[x\\] $y$") << QStringList { "P:\\[x\\] $y$" };
    }

    void splitsTextIntoRuns()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, runs);
        QCOMPARE(describe(splitMathText(text)), runs);
    }

    // text holds the trimmed content, {a, while source keeps the delimiters and inner spaces
    // exactly as written.
    void formulaKeepsItsSourceWithDelimiters()
    {
        const QList<MathTextRun> runs = splitMathText(QStringLiteral("x \\( {a \\) y"));
        QCOMPARE(runs.size(), 3);
        QCOMPARE(runs.at(1).text, QStringLiteral("{a"));
        QCOMPARE(runs.at(1).source, QStringLiteral("\\( {a \\)"));
    }
};

// No application object is needed, since splitting is pure string work.
QTEST_APPLESS_MAIN(TestMathTextSplitter)
#include "tst_mathtextsplitter.moc"
