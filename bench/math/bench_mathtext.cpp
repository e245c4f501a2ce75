// Lays out a question of about 300 characters with five formulas and its four options,
// as the exam workspace does for each question it shows.
#include "MathTextLayout.h"

#include <QTest>

namespace {

const QString question = QStringLiteral(
    "A ball of mass \\(m = 0.5\\,\\mathrm{kg}\\) is thrown upwards with speed \\(u = "
    "20\\,\\mathrm{m\\,s^{-1}}\\). "
    "Taking \\(g = 9.8\\,\\mathrm{m\\,s^{-2}}\\) and ignoring air resistance, the greatest height is "
    "\\(h = \\frac{u^2}{2g}\\) and the time to reach it is \\(t = \\frac{u}{g}\\). Which of the following is "
    "the "
    "greatest height?");
const QStringList options = {
    QStringLiteral("\\(20.4\\,\\mathrm{m}\\)"),
    QStringLiteral("\\(\\sqrt{2gh}\\) metres"),
    QStringLiteral("\\(\\frac{400}{9.8}\\,\\mathrm{m}\\)"),
    QStringLiteral("none of the above, since \\(h \\propto u^2\\)"),
};

qreal layoutAll(const QString &text, const QStringList &optionTexts, const QFont &font, qreal width)
{
    qreal height = buildMathText(text, font, width)->height;
    for (const QString &option : optionTexts)
        height += buildMathText(option, font, width - 48)->height;
    return height;
}

} // namespace

class BenchMathText : public QObject
{
    Q_OBJECT

    QFont m_font;

private slots:
    void initTestCase()
    {
        m_font.setPixelSize(16);
        QVERIFY(question.size() > 280);
        layoutAll(question, options, m_font, 640);
    }

    // What the screen pays for every repaint or rebinding: the layouts are cached.
    void cachedQuestionWithOptions()
    {
        QBENCHMARK
        {
            layoutAll(question, options, m_font, 640);
        }
    }

    // A window resize: new line breaks, the typeset formulas are reused.
    void relayoutAtNewWidth()
    {
        int width = 400;
        QBENCHMARK
        {
            layoutAll(question, options, m_font, ++width);
        }
    }

    // A question seen for the first time: everything parsed and typeset from scratch.
    void firstLayout()
    {
        int serial = 0;
        QBENCHMARK
        {
            const QString tag = QStringLiteral("{}_{%1}").arg(++serial);
            QStringList fresh;
            for (const QString &option : options)
                fresh.append(QString(option).replace(QStringLiteral("\\)"), tag + QStringLiteral("\\)")));
            layoutAll(QString(question).replace(QStringLiteral("\\)"), tag + QStringLiteral("\\)")), fresh,
                m_font, 640);
        }
    }
};

QTEST_MAIN(BenchMathText)
#include "bench_mathtext.moc"
