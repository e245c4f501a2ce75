/*
 * Lays out text with inline formulas as one wrapped paragraph, and caches finished layouts. build
 * first splits the text into runs and typesets each formula. Each formula that typesets becomes a
 * single placeholder in a combined string, and a hash maps that index to the formula's box, so the
 * line-break finder treats the formula as a letter. The combined string is then cut at break
 * opportunities into segments of measured text and formula pieces. The segments are packed
 * greedily into lines, and each line takes its ascent and descent from the font and from its
 * tallest formula. Formula boxes are measured in em and are multiplied by the font's pixel size.
 */
#include "MathTextLayout.h"

#include "MathFormula.h"
#include "MathTextSplitter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QTextBoundaryFinder>

namespace {

// Once the cache holds this many layouts it is emptied entirely before the next insert, which
// bounds memory without tracking use.
constexpr qsizetype cacheLimit = 2000;
// Stands in for a formula when finding line breaks, so that a formula breaks like a letter.
constexpr QChar formulaPlaceholder = u'x';

// Part of a segment: either text measured with the font, or a formula box with empty text whose
// width is already converted to pixels.
struct Piece
{
    QString text;
    MathBoxPtr box;
    qreal width = 0;
};

// The text between two line-break opportunities. `trailing` is the width of white space at its
// end, which may hang past the wrap width; `lineBreak` marks a forced break inside it.
struct Segment
{
    QList<Piece> pieces;
    qreal width = 0;
    qreal trailing = 0;
    bool lineBreak = false;
};

// Characters that end the current line; they are left out of the drawn text.
bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The font's own pixel size when it has one, otherwise the pixel size the font resolves to; this
// is the em that formula dimensions are multiplied by.
qreal fontPixelSize(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return QFontInfo(font).pixelSize();
}

std::shared_ptr<MathParagraph> build(const QString &text, const QFont &font, qreal maxWidth, qreal lineHeight)
{
    auto paragraph = std::make_shared<MathParagraph>();
    paragraph->font = font;
    paragraph->pixelSize = fontPixelSize(font);
    const qreal em = paragraph->pixelSize;
    const QFontMetricsF metrics(font);

    // combined holds the plain text with one placeholder per typeset formula; formulas maps each
    // placeholder's index in combined to its box.
    QString combined;
    QHash<qsizetype, MathBoxPtr> formulas;
    for (const MathTextRun &run : splitMathText(text)) {
        if (run.kind == MathTextRun::Kind::Formula) {
            const MathFormula formula = MathFormula::typeset(run.text, font);
            if (formula.ok) {
                // The key is the index the placeholder is about to occupy, so the segment loop
                // finds the formula by position.
                formulas.insert(combined.size(), formula.box);
                combined += formulaPlaceholder;
                continue;
            }
            // A formula that fails to typeset is shown as its source, delimiters included, and
            // wraps like plain text.
            combined += run.source;
            continue;
        }
        combined += run.text;
    }

    QList<Segment> segments;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, combined);
    qsizetype start = 0;
    while (start < combined.size()) {
        // toNextBoundary gives -1 when no boundary is left; clamping to the string's end lets the
        // last segment cover the rest.
        qsizetype end = finder.toNextBoundary();
        if (end < 0 || end > combined.size())
            end = combined.size();
        if (end <= start)
            continue;
        Segment segment;
        QString pending;
        // Turns the text gathered so far into one measured piece, so text and formulas keep their
        // source order.
        const auto flush = [&] {
            if (pending.isEmpty())
                return;
            segment.pieces.append({ pending, nullptr, metrics.horizontalAdvance(pending) });
            segment.width += segment.pieces.last().width;
            pending.clear();
        };
        for (qsizetype i = start; i < end; ++i) {
            const auto formula = formulas.constFind(i);
            if (formula != formulas.constEnd()) {
                flush();
                // Box width is in em; for example, 1.5 em at a 16 px font becomes 24 px.
                segment.pieces.append({ QString(), formula.value(), formula.value()->width * em });
                segment.width += formula.value()->width * em;
                continue;
            }
            const QChar c = combined.at(i);
            if (isLineBreak(c)) {
                segment.lineBreak = true;
                continue;
            }
            pending += c;
        }
        // Counts white space only at the end of the last text run, so a segment ending in a
        // formula has no trailing width; it is measured before flush clears pending.
        qsizetype spaces = 0;
        while (spaces < pending.size() && pending.at(pending.size() - 1 - spaces).isSpace())
            ++spaces;
        if (spaces > 0)
            segment.trailing = metrics.horizontalAdvance(pending.right(spaces));
        flush();
        segments.append(segment);
        start = end;
    }

    MathParagraphLine line;
    qreal x = 0;
    qreal top = 0;
    // Closes the current line. It grows the font's ascent and descent to the tallest formula, adds
    // leading, scales by lineHeight, then stacks the next line below and restarts x at 0.
    const auto finishLine = [&] {
        line.ascent = metrics.ascent();
        line.descent = metrics.descent();
        for (const MathParagraphItem &item : std::as_const(line.items)) {
            if (item.box) {
                line.ascent = std::max(line.ascent, item.box->height * em);
                line.descent = std::max(line.descent, item.box->depth * em);
            }
        }
        line.height = (line.ascent + line.descent + std::max(0.0, metrics.leading())) * lineHeight;
        line.top = top;
        top += line.height;
        paragraph->width = std::max(paragraph->width, line.width);
        paragraph->lines.append(line);
        line = MathParagraphLine();
        x = 0;
    };
    for (const Segment &segment : std::as_const(segments)) {
        // A segment moves to a new line when its width minus trailing space would pass maxWidth.
        // This never happens on an empty line, so an overlong segment sits alone and overflows.
        // maxWidth <= 0 turns wrapping off.
        if (maxWidth > 0 && !line.items.isEmpty() && x + segment.width - segment.trailing > maxWidth)
            finishLine();
        for (const Piece &piece : segment.pieces) {
            // Adjacent text pieces merge into one item so a line draws its text in few runs;
            // formulas stay separate items at their own x.
            if (!piece.box && !line.items.isEmpty() && !line.items.last().box) {
                line.items.last().text += piece.text;
                line.items.last().width += piece.width;
            } else {
                line.items.append({ piece.text, piece.box, x, piece.width });
            }
            x += piece.width;
        }
        // The line's width excludes the trailing space of its last segment.
        line.width = x - segment.trailing;
        if (segment.lineBreak)
            finishLine();
    }
    // An empty text still gives one line, so the paragraph has a height.
    if (!line.items.isEmpty() || paragraph->lines.isEmpty())
        finishLine();
    paragraph->height = top;
    return paragraph;
}

} // namespace

// The key joins font key, width in sixteenths of a pixel (0 when not wrapping), line height and
// text. Widths that round alike, such as 300.01 and 300.02 (both 4800), share the layout built for
// the first of them.
std::shared_ptr<const MathParagraph> buildMathText(
    const QString &text, const QFont &font, qreal width, qreal lineHeight)
{
    static QHash<QString, std::shared_ptr<const MathParagraph>> cache;
    const QString key = QStringLiteral("%1\x1f%2\x1f%3\x1f")
                            .arg(font.key())
                            .arg(width > 0 ? qRound(width * 16) : 0)
                            .arg(lineHeight)
        + text;
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return found.value();
    std::shared_ptr<const MathParagraph> paragraph = build(text, font, width, lineHeight);
    // Reaching the limit drops every cached layout, not just one.
    if (cache.size() >= cacheLimit)
        cache.clear();
    cache.insert(key, paragraph);
    return paragraph;
}
