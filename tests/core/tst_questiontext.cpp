/*
 * Data-driven test of questionText and optionText reading a RowMap. Each table row puts one value
 * under one column of a row that already has an id and a question. The test then checks the
 * question text and the option text for one letter. A null value or a letter with no column yields
 * an empty string. A number becomes its decimal text, and the letter matches whatever its case.
 */
#include "QuestionText.h"

#include <QTest>

class TestQuestionText : public QObject
{
    Q_OBJECT
private slots:
    void readsQuestionAndOptions_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("option");
        QTest::newRow("text") << "option_b" << QVariant(QStringLiteral("\\(x^2\\)")) << "B"
                              << "What is \\(x\\)?"
                              << "\\(x^2\\)";
        QTest::newRow("lower-case letter") << "option_c" << QVariant(QStringLiteral("3")) << "c"
                                           << "What is \\(x\\)?"
                                           << "3";
        QTest::newRow("number") << "option_a" << QVariant(qint64(12)) << "A"
                                << "What is \\(x\\)?"
                                << "12";
        QTest::newRow("null option") << "option_d" << QVariant() << "D"
                                     << "What is \\(x\\)?"
                                     << "";
        // E has no option column, so the result is empty even though option_a is set.
        QTest::newRow("missing column") << "option_a" << QVariant(QStringLiteral("1")) << "E"
                                        << "What is \\(x\\)?"
                                        << "";
        // The null value replaces the question, and letter A finds no option_a, so both texts are
        // empty.
        QTest::newRow("null question") << "question" << QVariant() << "A"
                                       << ""
                                       << "";
    }

    void readsQuestionAndOptions()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, letter);
        RowMap row;
        row.insert(QStringLiteral("id"), qint64(1));
        row.insert(QStringLiteral("question"), QStringLiteral("What is \\(x\\)?"));
        // This insert comes after the question's, so a row whose column is question overwrites it.
        row.insert(column, value);
        QTEST(questionText(row), "question");
        QTEST(optionText(row, letter), "option");
    }
};

QTEST_APPLESS_MAIN(TestQuestionText)
#include "tst_questiontext.moc"
