/*
 * Typesets TeX with MathFormula and MathTextLayout and checks the geometry of the result. It
 * covers fractions around the math axis, raised and lowered scripts, delimiters that grow to their
 * content, math-alphabet letters with text-font fallback, and paragraph wrapping. collect flattens
 * a formula's box tree into absolute glyph positions, and glyphsOf does that for a TeX string.
 * find picks a glyph by code point through the shared MathFont, so the tests compare ink boxes
 * instead of walking the tree themselves.
 */
#include "MathFont.h"
#include "MathFormula.h"
#include "MathTextLayout.h"

#include <QSet>
#include <QTest>

namespace {

// Holds a glyph id, its absolute baseline origin, and the y of its ink top and bottom, all in the
// formula's own units.
struct PlacedGlyph
{
    quint32 glyph;
    qreal x;
    qreal y;
    qreal top;
    qreal bottom;
};

// Every glyph of the box with its baseline position and ink extent (y grows downwards).
void collect(const MathBox &box, qreal x, qreal y, QList<PlacedGlyph> *glyphs, QStringList *texts = nullptr)
{
    // Height is measured above the baseline and depth below it, so with y pointing down the ink
    // spans y - height to y + depth.
    if (box.kind == MathBox::Kind::Glyph)
        glyphs->append({ box.glyph, x, y, y - box.height, y + box.depth });
    if (box.kind == MathBox::Kind::Text && texts)
        texts->append(box.text);
    // Child offsets are relative to the parent, so they are added to the running position on the
    // way down.
    for (const MathPlacedBox &child : box.children)
        collect(*child.box, x + child.x, y + child.y, glyphs, texts);
}

QList<PlacedGlyph> glyphsOf(const QString &tex)
{
    const MathFormula formula = MathFormula::typeset(tex, QFont());
    // A failed typeset is only warned about and its box is still collected, so the test's own
    // checks report the failure.
    if (!formula.ok)
        qWarning() << formula.error;
    QList<PlacedGlyph> glyphs;
    collect(*formula.box, 0, 0, &glyphs);
    return glyphs;
}

PlacedGlyph find(const QList<PlacedGlyph> &glyphs, char32_t codepoint)
{
    // Code points are mapped to glyph ids through the font, so the match is made on the glyph, and
    // the first occurrence wins.
    const quint32 wanted = MathFont::instance().glyph(codepoint);
    for (const PlacedGlyph &glyph : glyphs) {
        if (glyph.glyph == wanted)
            return glyph;
    }
    // An all-zero result means not found, and callers test glyph != 0.
    return { 0, 0, 0, 0, 0 };
}

// Code points from the Unicode mathematical italic block, which plain letters are expected to map
// to.
constexpr char32_t italicA = 0x1D44E;
constexpr char32_t italicB = 0x1D44F;
constexpr char32_t italicI = 0x1D456;
constexpr char32_t italicX = 0x1D465;

} // namespace

class TestMathLayout : public QObject
{
    Q_OBJECT
private slots:
    void fractionStraddlesTheAxis_data()
    {
        QTest::addColumn<QString>("tex");
        QTest::newRow("text style") << QStringLiteral("\\frac{a}{b}");
        QTest::newRow("display style") << QStringLiteral("\\dfrac{a}{b}");
        QTest::newRow("one-token arguments") << QStringLiteral("\\frac ab");
        QTest::newRow("binomial") << QStringLiteral("\\binom{a}{b}");
    }

    void fractionStraddlesTheAxis()
    {
        QFETCH(QString, tex);
        // The axis height counts upward from the baseline, so with y pointing down the axis lies
        // at -axis.
        const qreal axis = MathFont::instance().constants().axisHeight;
        const QList<PlacedGlyph> glyphs = glyphsOf(tex);
        const PlacedGlyph numerator = find(glyphs, italicA);
        const PlacedGlyph denominator = find(glyphs, italicB);
        // Both letters must be found, because the zero-filled not-found results would otherwise
        // pass the comparisons below by accident.
        QVERIFY(numerator.glyph && denominator.glyph);
        QVERIFY2(numerator.bottom < -axis, "numerator reaches below the axis");
        QVERIFY2(denominator.top > -axis, "denominator reaches above the axis");
        // The numerator's baseline must sit above the formula baseline.
        QVERIFY(numerator.y < 0);
    }

    void scriptsAreRaisedAndLowered()
    {
        const PlacedGlyph base = find(glyphsOf(QStringLiteral("x^2")), italicX);
        const PlacedGlyph sup = find(glyphsOf(QStringLiteral("x^2")), U'2');
        // The base stays on the baseline at 0, while the superscript rises more than 0.3 and
        // starts at least 0.4 to its right.
        QCOMPARE(base.y, 0.0);
        QVERIFY(sup.y < -0.3);
        QVERIFY(sup.x >= base.x + 0.4);

        const PlacedGlyph sub = find(glyphsOf(QStringLiteral("x_2")), U'2');
        QVERIFY(sub.y > 0.1);

        const QList<PlacedGlyph> both = glyphsOf(QStringLiteral("x_i^2"));
        const PlacedGlyph upper = find(both, U'2');
        const PlacedGlyph lower = find(both, italicI);
        QVERIFY(upper.y < 0 && lower.y > 0);
        // With both scripts present, the superscript's ink bottom must stay above the subscript's
        // ink top.
        QVERIFY2(upper.bottom < lower.top, "superscript and subscript collide");
        const PlacedGlyph plainTwo = find(glyphsOf(QStringLiteral("2")), U'2');
        // Scripts are set smaller: the 2 in x_i^2 must be under 80% of the ink height of a plain
        // 2.
        QVERIFY2(
            upper.bottom - upper.top < 0.8 * (plainTwo.bottom - plainTwo.top), "script not in script size");
    }

    void delimitersCoverTheirContent()
    {
        const MathFont &font = MathFont::instance();
        QSet<quint32> parentheses;
        // Collects every glyph that can draw a parenthesis, including its size variants and
        // assembly parts, since a stretched delimiter need not use the base glyph.
        for (const char32_t c : { U'(', U')' }) {
            for (const MathGlyphVariant &variant : font.variants(font.glyph(c), false))
                parentheses.insert(variant.glyph);
            for (const MathGlyphPart &part : font.assembly(font.glyph(c), false))
                parentheses.insert(part.glyph);
        }
        for (const QString &tex : { QStringLiteral("\\left( \\frac{a}{b} \\right)"),
                 QStringLiteral("\\left( \\frac{x^2}{y_1} \\right)") }) {
            const QList<PlacedGlyph> glyphs = glyphsOf(tex);
            // Both ranges start at 0, so each always includes the baseline. With y pointing down,
            // top is the minimum and bottom is the maximum.
            qreal contentTop = 0;
            qreal contentBottom = 0;
            qreal delimiterTop = 0;
            qreal delimiterBottom = 0;
            for (const PlacedGlyph &glyph : glyphs) {
                if (parentheses.contains(glyph.glyph)) {
                    delimiterTop = std::min(delimiterTop, glyph.top);
                    delimiterBottom = std::max(delimiterBottom, glyph.bottom);
                } else {
                    contentTop = std::min(contentTop, glyph.top);
                    contentBottom = std::max(contentBottom, glyph.bottom);
                }
            }
            // The delimiters' overall vertical extent must be at least that of everything else in
            // the formula.
            QVERIFY2(delimiterBottom - delimiterTop >= contentBottom - contentTop, qPrintable(tex));
        }
    }

    void lettersUseMathAlphabetsAndMissingCharactersTheTextFont()
    {
        QList<PlacedGlyph> glyphs;
        QStringList texts;
        const MathFormula formula = MathFormula::typeset(QStringLiteral("h + x² + \\text{m s}"), QFont());
        QVERIFY(formula.ok);
        collect(*formula.box, 0, 0, &glyphs, &texts);
        // 0x210E is the Planck constant sign, which Unicode uses as italic h because the math
        // italic block leaves that slot unassigned.
        QVERIFY(find(glyphs, 0x210E).glyph != 0);
        // The ² and the \text content come back as Text boxes in source order, not as math glyphs.
        QCOMPARE(texts, (QStringList { QStringLiteral("²"), QStringLiteral("m s") }));
    }

    void paragraphWrapsWithoutSplittingFormulas()
    {
        QFont font;
        font.setPixelSize(16);
        QString text;
        // Twelve repetitions with two inline formulas each, so 24 formula items are expected.
        for (int i = 0; i < 12; ++i)
            text += QStringLiteral("word \\(\\frac{a+%1}{b}\\) and \\(x^{%1} + y_%1\\) ").arg(i);
        const qreal width = 240;
        const auto paragraph = buildMathText(text, font, width);
        QVERIFY(paragraph->lines.size() > 3);
        int formulas = 0;
        qreal top = 0;
        for (const MathParagraphLine &line : paragraph->lines) {
            QVERIFY2(line.width <= width, "line wider than the paragraph");
            // Lines stack with no gaps: each top equals the sum of the heights above it.
            QCOMPARE(line.top, top);
            top += line.height;
            for (const MathParagraphItem &item : line.items) {
                if (!item.box)
                    continue;
                ++formulas;
                QVERIFY(item.x + item.width <= width + 0.01);
                // Box metrics are multiplied by pixelSize before comparing with line metrics, so
                // boxes are measured in font-size units while lines are in pixels.
                QVERIFY(line.ascent >= item.box->height * paragraph->pixelSize);
                QVERIFY(line.descent >= item.box->depth * paragraph->pixelSize);
            }
        }
        QCOMPARE(formulas, 24);
        QCOMPARE(paragraph->height, top);

        const auto plain = buildMathText(QStringLiteral("plain"), font, width);
        const auto tall
            = buildMathText(QStringLiteral("tall \\(\\dfrac{\\dfrac{1}{2}}{3}\\)"), font, width);
        // A nested display fraction must make its paragraph taller than a one-word line.
        QVERIFY(tall->height > plain->height);
    }

    void failedFormulaShowsItsSource()
    {
        QFont font;
        font.setPixelSize(16);
        // Width 0 yields a single line here, and the formula \(x^{2\) is unclosed, so it fails to
        // parse.
        const auto paragraph = buildMathText(QStringLiteral("a \\(x^{2\\) b \\(y\\)"), font, 0);
        QCOMPARE(paragraph->lines.size(), 1);
        const QList<MathParagraphItem> &items = paragraph->lines.first().items;
        QCOMPARE(items.size(), 2);
        // The failed formula's source merges with the text around it into one text item, and only
        // \(y\) becomes a box.
        QCOMPARE(items.at(0).text, QStringLiteral("a \\(x^{2\\) b "));
        QVERIFY(items.at(1).box);
    }

    void hardLineBreaksStartNewLines()
    {
        QFont font;
        font.setPixelSize(16);
        // Each newline starts a line, so the blank between two newlines becomes a third line with
        // no items.
        const auto paragraph = buildMathText(QStringLiteral("one\ntwo \\(x\\)\n\nfour"), font, 0);
        QCOMPARE(paragraph->lines.size(), 4);
        QCOMPARE(paragraph->lines.at(2).items.size(), 0);
    }
};

// QTEST_MAIN provides a GUI application object, which QFont and glyph metrics need.
QTEST_MAIN(TestMathLayout)
#include "tst_mathlayout.moc"
