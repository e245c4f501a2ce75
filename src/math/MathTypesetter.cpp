/*
 * Turns a parsed formula tree into nested boxes measured in em, in the manner of TeX's math
 * layout, using constants from the math font. typeset first flattens a list into items through
 * buildItems and buildAtom; each item is an atom with a math class, a space, or a \middle marker.
 * assemble then corrects binary-operator classes and inserts the spacing between atoms. Each node
 * kind has its own builder, which calls typeset again on its parts in a smaller or cramped style.
 * Stretchy glyphs come from the font's size variants or from assemblies of repeated parts, and
 * text fallbacks use per-style metrics measured at a fixed size.
 */
#include "MathTypesetter.h"

#include "MathFont.h"
#include "MathSymbols.h"

#include <algorithm>
#include <cmath>

namespace {

// Space between adjacent atoms in mu: 1 thin, 2 medium, 3 thick; negative values are
// left out in script styles.
constexpr int spacingTable[8][8] = {
    // Ord Op Bin Rel Open Close Punct Inner
    { 0, 1, -2, -3, 0, 0, 0, -1 }, // Ord
    { 1, 1, 0, -3, 0, 0, 0, -1 }, // Op
    { -2, -2, 0, 0, -2, 0, 0, -2 }, // Bin
    { -3, -3, 0, 0, -3, 0, 0, -3 }, // Rel
    { 0, 0, 0, 0, 0, 0, 0, 0 }, // Open
    { 0, 1, -2, -3, 0, 0, 0, -1 }, // Close
    { -1, -1, 0, -1, -1, -1, -1, -1 }, // Punct
    { -1, 1, -2, -3, -1, 0, -1, -1 }, // Inner
};

// Width in em, at full size, of the blank that stands in for a missing delimiter.
constexpr qreal nullDelimiterSpace = 0.12;
// Together with delimiterFactor: a delimiter covers at least 0.901 of its content's extent and
// falls no more than half an em short of it.
constexpr qreal delimiterShortfall = 0.5;
constexpr qreal delimiterFactor = 0.901;
// Extra space in em kept above an upper limit and below a lower limit.
constexpr qreal bigOpSpacing5 = 0.1;
// Text is measured at this pixel size and divided by it, which gives em.
constexpr qreal referencePixelSize = 100;
// The font's larger forms come in sizes a hair below the round figures (1.195 em for 1.2 em).
constexpr qreal variantTolerance = 0.99;

// 18 mu make an em at the style's scale; for example, 3 mu at scale 1 is 0.1667 em, and at a scale
// of 0.7 it is 0.1167 em.
qreal muToEm(int mu, MathStyle style)
{
    return mu * style.scale() / 18.0;
}

// These code points are drawn with the text font even when the math font has a glyph for them.
bool isForcedText(char32_t c)
{
    return c == 0xB2 || c == 0xB3 || c == 0xB9 || c == 0xB5 || (c >= 0x2070 && c <= 0x209F);
}

// accent treats code points in this range as arrows and sets them clear of the body.
bool isArrow(char32_t c)
{
    return c >= 0x2190 && c <= 0x21FF;
}

// Wraps the box moved down by y (a negative y raises it); the wrapper takes the child's width
// explicitly.
MathBoxPtr shifted(const MathBoxPtr &box, qreal y)
{
    auto group = std::make_shared<MathBox>();
    group->place(box, 0, y);
    group->width = box->width;
    return group;
}

// A glyph assembly stretched to a length: its pieces, with the extenders repeated as often
// as needed, and where each piece starts along the assembly (font units).
struct AssemblyLayout {
    QList<MathGlyphPart> parts;
    QList<qreal> offsets;
    // Extent from the start of the first part to the end of the last, after overlaps, in font
    // units.
    qreal length = 0;
};

// Tries 0, 1, 2 and more copies of each extender until the parts, overlapped by minOverlap at each
// join, reach the target, up to 255 repeats. For example, parts of 100, 60 (extender) and 100 with
// overlap 10 and target 300 reach 190, 240, 290, then 340 at 3 repeats. Full length 380 then gives
// a wanted overlap of 20 per join.
AssemblyLayout layOutAssembly(const QList<MathGlyphPart> &parts, qreal target, qreal minOverlap)
{
    AssemblyLayout layout;
    for (int repeats = 0; repeats < 256; ++repeats) {
        layout.parts.clear();
        for (const MathGlyphPart &part : parts) {
            for (int i = 0; i < (part.extender ? repeats : 1); ++i)
                layout.parts.append(part);
        }
        qreal longest = 0;
        for (const MathGlyphPart &part : layout.parts)
            longest += part.fullAdvance;
        longest -= (layout.parts.size() - 1) * minOverlap;
        if (longest >= target)
            break;
    }
    qreal full = 0;
    for (const MathGlyphPart &part : layout.parts)
        full += part.fullAdvance;
    // Spread the overlap evenly over the joins, within what each pair of connectors allows.
    const qreal wanted = layout.parts.size() > 1 ? (full - target) / (layout.parts.size() - 1) : 0;
    qreal at = 0;
    for (int i = 0; i < layout.parts.size(); ++i) {
        const MathGlyphPart &part = layout.parts.at(i);
        if (i > 0) {
            const qreal maxOverlap = std::min(layout.parts.at(i - 1).endConnector, part.startConnector);
            // Each join overlaps by at least minOverlap and at most what both connectors allow.
            // When connectors allow less than minOverlap, minOverlap wins and the length ends
            // above the target.
            at -= std::clamp(wanted, minOverlap, std::max(minOverlap, maxOverlap));
        }
        layout.offsets.append(at);
        at += part.fullAdvance;
    }
    layout.length = at;
    return layout;
}

} // namespace

// Reads the font constants once; textFont is the base for every text box this typesetter makes.
MathTypesetter::MathTypesetter(const QFont &textFont)
    : m_constants(MathFont::instance().constants()), m_textFont(textFont)
{ }

// Every sub-list comes through here, so class fixes and spacing apply to each nesting level on its
// own.
MathBoxPtr MathTypesetter::typeset(const MathList &list, MathStyle style)
{
    return assemble(buildItems(list, style), style);
}

// Style changes and colours make no atom: their bodies are merged into the surrounding list, so
// spacing runs across them. A mu-space is amount/18 em and any other space is amount em, both
// scaled by the style.
QList<MathTypesetter::Item> MathTypesetter::buildItems(const MathList &list, MathStyle style)
{
    QList<Item> items;
    for (const MathNodePtr &node : list) {
        switch (node->kind) {
        case MathNode::Kind::StyleChange:
            items += buildItems(
                node->body, MathStyle(static_cast<MathStyle::Level>(node->style), style.isCramped()));
            break;
        case MathNode::Kind::Color: {
            QList<Item> coloured = buildItems(node->body, style);
            for (Item &item : coloured) {
                // Only items whose top box has no colour yet take this one, so an inner colour
                // applied first is kept.
                if (item.box && !item.box->color.isValid())
                    item.box->color = node->color;
            }
            items += coloured;
            break;
        }
        case MathNode::Kind::Space: {
            Item item;
            item.box = MathBox::kern(
                node->mu ? node->amount * style.scale() / 18.0 : node->amount * style.scale());
            item.space = true;
            items.append(item);
            break;
        }
        case MathNode::Kind::Middle: {
            Item item;
            // A \middle becomes a boxless Ord placeholder that delimited fills in once the
            // content's size is known. A missing delimiter is stored as '.' so the marker stays
            // non-zero.
            item.middle = node->left ? node->left : U'.';
            item.mathClass = MathClass::Ord;
            items.append(item);
            break;
        }
        default:
            items.append(buildAtom(node, style));
            break;
        }
    }
    return items;
}

// The first pass applies TeX's binary-operator rules. A Bin at the start, after Bin, Op, Rel, Open
// or Punct, before Rel, Close or Punct, or at the end becomes Ord. Spaces are skipped as
// neighbours. For example, in "-x" the minus becomes Ord and gets no medium space.
MathBoxPtr MathTypesetter::assemble(QList<Item> items, MathStyle style)
{
    const auto isBinLeft = [](MathClass c) {
        return c == MathClass::Bin || c == MathClass::Op || c == MathClass::Rel || c == MathClass::Open
            || c == MathClass::Punct;
    };
    int previous = -1;
    for (int i = 0; i < items.size(); ++i) {
        Item &item = items[i];
        if (item.space)
            continue;
        if (item.mathClass == MathClass::Bin && (previous < 0 || isBinLeft(items[previous].mathClass)))
            item.mathClass = MathClass::Ord;
        if ((item.mathClass == MathClass::Rel || item.mathClass == MathClass::Close
                || item.mathClass == MathClass::Punct)
            && previous >= 0 && items[previous].mathClass == MathClass::Bin)
            items[previous].mathClass = MathClass::Ord;
        previous = i;
    }
    if (previous >= 0 && items[previous].mathClass == MathClass::Bin)
        items[previous].mathClass = MathClass::Ord;

    QList<MathBoxPtr> boxes;
    previous = -1;
    for (int i = 0; i < items.size(); ++i) {
        const Item &item = items.at(i);
        if (!item.space) {
            if (previous >= 0) {
                // Table entries 1, 2 and 3 give 3, 4 and 5 mu; negative entries apply only outside
                // script styles. For example, Ord then Rel (-3) adds 5 mu in text style and
                // nothing in a subscript.
                const int spacing = spacingTable[static_cast<int>(items.at(previous).mathClass)]
                                                [static_cast<int>(item.mathClass)];
                if (spacing > 0 || (spacing < 0 && !style.isScript()))
                    boxes.append(MathBox::kern(muToEm(spacing == 1 || spacing == -1 ? 3
                            : spacing == 2 || spacing == -2                         ? 4
                                                                                    : 5,
                        style)));
            }
            previous = i;
        }
        if (item.box)
            boxes.append(item.box);
    }
    // A lone item is returned as its own box without a row around it; anything else, including an
    // empty list, becomes a row.
    if (boxes.size() == 1 && items.size() == 1)
        return boxes.first();
    return MathBox::row(boxes);
}

// Decides each atom's class: most builders force Ord, operators become Op, and fractions or arrays
// with delimiters become Inner. Symbols, sized delimiters, stacks, arrow labels and class nodes
// keep the node's class, and scripts compute theirs.
MathTypesetter::Item MathTypesetter::buildAtom(const MathNodePtr &node, MathStyle style)
{
    Item item;
    item.mathClass = node->mathClass;
    switch (node->kind) {
    case MathNode::Kind::Symbol: {
        bool isCharacter = false;
        item.box = symbolBox(*node, style, &isCharacter);
        break;
    }
    case MathNode::Kind::Text:
        item.box = textBox(node->text, node->bold, node->italic, style.scale());
        item.mathClass = MathClass::Ord;
        break;
    case MathNode::Kind::Group:
        item.box = typeset(node->body, style);
        item.mathClass = MathClass::Ord;
        break;
    case MathNode::Kind::Scripts:
        item.box = scripts(*node, style, &item.mathClass);
        break;
    case MathNode::Kind::Fraction:
        item.box = fraction(*node, style);
        item.mathClass = node->left ? MathClass::Inner : MathClass::Ord;
        break;
    case MathNode::Kind::Radical:
        item.box = radical(*node, style);
        item.mathClass = MathClass::Ord;
        break;
    case MathNode::Kind::Delimited:
        item.box = delimited(*node, style);
        item.mathClass = MathClass::Inner;
        break;
    case MathNode::Kind::SizedDelimiter: {
        // node->size 1 to 4 picks a total height; for example, size 2 in a style of scale 1 asks
        // for 1.8 em.
        static const qreal sizes[] = { 1.2, 1.8, 2.4, 3.0 };
        item.box = node->left ? delimiter(node->left, sizes[node->size - 1] * style.scale(), style)
                              : MathBox::kern(nullDelimiterSpace * style.scale());
        break;
    }
    case MathNode::Kind::Accent:
        item.box = accent(*node, style);
        item.mathClass = MathClass::Ord;
        break;
    case MathNode::Kind::Overline:
        item.box = overline(*node, style);
        item.mathClass = MathClass::Ord;
        break;
    case MathNode::Kind::Operator:
        item.box = operatorBox(*node, style);
        item.mathClass = MathClass::Op;
        break;
    case MathNode::Kind::Array:
        item.box = array(*node, style);
        item.mathClass = node->left || node->right ? MathClass::Inner : MathClass::Ord;
        break;
    // Size 1 keeps only the width, size 2 only the height and depth, and other sizes all three.
    // The body is measured but not placed, so nothing is drawn.
    case MathNode::Kind::Phantom: {
        const MathBoxPtr body = typeset(node->body, style);
        auto box = std::make_shared<MathBox>();
        box->width = node->size == 2 ? 0 : body->width;
        box->height = node->size == 1 ? 0 : body->height;
        box->depth = node->size == 1 ? 0 : body->depth;
        item.box = box;
        item.mathClass = MathClass::Ord;
        break;
    }
    case MathNode::Kind::Boxed:
    case MathNode::Kind::Cancel:
        item.box = framed(*node, style);
        item.mathClass = MathClass::Ord;
        break;
    // Size 0 sets the body left of the current point, size 2 centres it there, and other sizes set
    // it to the right. Only size 3 keeps the width, but it drops the height and depth.
    case MathNode::Kind::Overlap: {
        const MathBoxPtr body = typeset(node->body, style);
        auto box = std::make_shared<MathBox>();
        const qreal x = node->size == 0 ? -body->width : node->size == 2 ? -body->width / 2 : 0;
        box->place(body, x, 0);
        box->width = node->size == 3 ? body->width : 0;
        if (node->size == 3) {
            box->height = 0;
            box->depth = 0;
        }
        item.box = box;
        item.mathClass = MathClass::Ord;
        break;
    }
    case MathNode::Kind::Brace:
        item.box = brace(*node, style);
        item.mathClass = MathClass::Ord;
        break;
    // The label is set in superscript style, above the body or below it for under, as limits with
    // no italic offset.
    case MathNode::Kind::Stack: {
        const MathBoxPtr body = typeset(node->body, style);
        const MathBoxPtr label = typeset(node->upper, style.superscript());
        item.box
            = node->under ? limits(body, nullptr, label, 0, style) : limits(body, label, nullptr, 0, style);
        break;
    }
    case MathNode::Kind::ArrowLabel:
        item.box = arrowLabel(*node, style);
        break;
    // The body's box is used as is; the item keeps the class the node carries.
    case MathNode::Kind::Class:
        item.box = typeset(node->body, style);
        break;
    case MathNode::Kind::Space:
    case MathNode::Kind::StyleChange:
    case MathNode::Kind::Color:
    case MathNode::Kind::Middle:
        break;
    }
    return item;
}

// First maps the character into its math alphabet. If the font lacks the glyph, or the original
// character is one forced to text, the unstyled character is drawn with the text font instead,
// bold for the bold variant.
MathBoxPtr MathTypesetter::symbolBox(const MathNode &node, MathStyle style, bool *isCharacter)
{
    const MathFont &font = MathFont::instance();
    const char32_t codepoint = MathSymbols::styled(node.codepoint, node.variant);
    const quint32 glyph = isForcedText(node.codepoint) ? 0 : font.glyph(codepoint);
    if (glyph == 0) {
        *isCharacter = true;
        return textBox(
            QString::fromUcs4(&node.codepoint, 1), node.variant == MathVariant::Bold, false, style.scale());
    }
    *isCharacter = true;
    MathBoxPtr box = MathBox::glyphBox(glyph, style.scale());
    // Folding italic correction into the advance keeps the next atom clear of the slant; scripts
    // still reads box->italic to pull the subscript back under it.
    box->width += box->italic;
    // a character's box reaches the baseline even where its ink does not (=, ', _)
    box->height = std::max(0.0, box->height);
    box->depth = std::max(0.0, box->depth);
    if (!node.negated)
        return box;
    // Negation overlays a combining stroke if the font has one, else a slash, centred
    // horizontally; the group keeps the symbol's width.
    const quint32 slash = font.glyph(0x338) ? font.glyph(0x338) : font.glyph(U'/');
    MathBoxPtr stroke = MathBox::glyphBox(slash, style.scale());
    auto group = std::make_shared<MathBox>();
    group->place(box, 0, 0);
    group->place(stroke, (box->width - stroke->width) / 2, 0);
    group->width = box->width;
    return group;
}

// Metrics are cached per bold/italic pair at referencePixelSize, and results are divided by it to
// give em. For example, a 55 px advance is 0.55 em, or 0.385 em at scale 0.7. Height and depth
// come from the tight ink rectangle, clamped at zero.
MathBoxPtr MathTypesetter::textBox(const QString &text, bool bold, bool italic, qreal scale)
{
    const int key = (bold ? 1 : 0) | (italic ? 2 : 0);
    auto found = m_metrics.constFind(key);
    if (found == m_metrics.constEnd()) {
        QFont font = m_textFont;
        // Bold is kept when the base text font is already bold.
        font.setBold(bold || m_textFont.bold());
        font.setItalic(italic);
        font.setPixelSize(static_cast<int>(referencePixelSize));
        found = m_metrics.insert(key, QFontMetricsF(font));
    }
    const QFontMetricsF &metrics = found.value();
    auto box = std::make_shared<MathBox>();
    box->kind = MathBox::Kind::Text;
    box->text = text;
    box->font = m_textFont;
    box->font.setBold(bold || m_textFont.bold());
    box->font.setItalic(italic);
    box->scale = scale;
    box->width = metrics.horizontalAdvance(text) / referencePixelSize * scale;
    const QRectF ink = metrics.tightBoundingRect(text);
    box->height = std::max(0.0, -ink.top()) / referencePixelSize * scale;
    box->depth = std::max(0.0, ink.bottom()) / referencePixelSize * scale;
    return box;
}

// Operators with limits and braces hand off to limits, which places their scripts above and below.
// For any other base, u is the superscript's rise and v the subscript's drop below the baseline,
// and each is raised to the font's minimums in turn.
MathBoxPtr MathTypesetter::scripts(const MathNode &node, MathStyle style, MathClass *mathClass)
{
    const MathConstants &c = m_constants;
    const qreal scale = style.scale();
    MathBoxPtr base;
    bool isCharacter = false;
    qreal italic = 0;
    *mathClass = MathClass::Ord;
    const MathNode *baseNode = node.base.get();
    if (baseNode)
        *mathClass = baseNode->mathClass;
    if (!baseNode) {
        base = MathBox::kern(0);
    } else if (baseNode->kind == MathNode::Kind::Symbol) {
        base = symbolBox(*baseNode, style, &isCharacter);
        italic = base->italic;
    } else if (baseNode->kind == MathNode::Kind::Operator) {
        base = operatorBox(*baseNode, style);
        italic = base->italic;
        *mathClass = MathClass::Op;
        // An explicit limits setting wins; otherwise only an operator that defaults to limits gets
        // them, and only in display style.
        const bool useLimits = baseNode->limitsSet ? baseNode->limits : baseNode->limits && style.isDisplay();
        if (useLimits) {
            const MathBoxPtr upper = node.hasUpper ? typeset(node.upper, style.superscript()) : nullptr;
            const MathBoxPtr lower = node.hasLower ? typeset(node.lower, style.subscript()) : nullptr;
            return limits(base, upper, lower, italic, style);
        }
    } else if (baseNode->kind == MathNode::Kind::Brace) {
        base = brace(*baseNode, style);
        const MathBoxPtr upper = node.hasUpper ? typeset(node.upper, style.superscript()) : nullptr;
        const MathBoxPtr lower = node.hasLower ? typeset(node.lower, style.subscript()) : nullptr;
        // A brace keeps only the script on its own side: the upper one over an over-brace, the
        // lower one under an under-brace.
        return limits(base, baseNode->under ? nullptr : upper, baseNode->under ? lower : nullptr, 0, style);
    } else {
        const Item item = buildAtom(node.base, style);
        base = item.box ? item.box : MathBox::kern(0);
        *mathClass = item.mathClass;
        // Text bases count as characters, so their scripts don't follow the base's height or
        // depth.
        if (baseNode->kind == MathNode::Kind::Text)
            isCharacter = true;
    }

    // Primes: the font draws them high up at full size, so they follow the base unraised
    MathList upperList = node.upper;
    bool hasUpper = node.hasUpper;
    size_t primes = 0;
    // Counts the primes at the front of the superscript; they follow the base in a row at the
    // base's style.
    while (primes < upperList.size() && upperList.at(primes)->kind == MathNode::Kind::Symbol
        && upperList.at(primes)->codepoint == 0x2032)
        ++primes;
    if (primes > 0) {
        QList<MathBoxPtr> parts = { base };
        bool unused = false;
        for (size_t i = 0; i < primes; ++i)
            parts.append(symbolBox(*upperList.at(i), style, &unused));
        base = MathBox::row(parts);
        italic = 0;
        isCharacter = true;
        upperList.erase(upperList.begin(), upperList.begin() + static_cast<std::ptrdiff_t>(primes));
        hasUpper = !upperList.empty();
        // When the superscript held only primes and there is no subscript, the primed base is the
        // whole result.
        if (!hasUpper && !node.hasLower)
            return base;
    }

    const MathStyle supStyle = style.superscript();
    const MathStyle subStyle = style.subscript();
    const MathBoxPtr sup = hasUpper ? typeset(upperList, supStyle) : nullptr;
    const MathBoxPtr sub = node.hasLower ? typeset(node.lower, subStyle) : nullptr;
    qreal u = 0;
    qreal v = 0;
    // For a compound base, the scripts start from its top and bottom less the font's drops; for a
    // character they start at the baseline.
    if (!isCharacter) {
        u = base->height - c.superscriptBaselineDropMax * supStyle.scale();
        v = base->depth + c.subscriptBaselineDropMin * subStyle.scale();
    }
    if (sup) {
        const qreal shiftUp
            = (style.isCramped() ? c.superscriptShiftUpCramped : c.superscriptShiftUp) * scale;
        // For example, for a character with a shift of 0.41, a superscript depth of 0.1 and a
        // bottom minimum of 0.3, u becomes max(0, 0.41, 0.4) = 0.41 at scale 1.
        u = std::max({ u, shiftUp, sup->depth + c.superscriptBottomMin * scale });
    }
    if (sub) {
        v = std::max(v, c.subscriptShiftDown * scale);
        if (!sup)
            v = std::max(v, sub->height - c.subscriptTopMax * scale);
    }
    if (sup && sub) {
        // gap is the space between the superscript's bottom and the subscript's top. If it is too
        // small the subscript drops. Then, if the superscript's bottom is still below its maximum
        // with a subscript, both shift up by the difference.
        const qreal gap = (u - sup->depth) - (sub->height - v);
        if (gap < c.subSuperscriptGapMin * scale) {
            v += c.subSuperscriptGapMin * scale - gap;
            const qreal psi = c.superscriptBottomMaxWithSubscript * scale - (u - sup->depth);
            if (psi > 0) {
                u += psi;
                v -= psi;
            }
        }
    }
    auto box = std::make_shared<MathBox>();
    box->place(base, 0, 0);
    qreal width = base->width;
    const qreal after = c.spaceAfterScript * scale;
    if (sup) {
        box->place(sup, base->width, -u);
        width = std::max(width, base->width + sup->width + after);
    }
    if (sub) {
        // The subscript is pulled left by the italic correction so it tucks under a slanted base;
        // spaceAfterScript pads the width.
        box->place(sub, base->width - italic, v);
        width = std::max(width, base->width - italic + sub->width + after);
    }
    box->width = width;
    return box;
}

// Stacks the upper limit, the base and the lower limit centred on the widest of them; baseIndex
// points at the base, so the base keeps the baseline. Half the italic correction moves the upper
// limit right and the lower one left, following the slant.
MathBoxPtr MathTypesetter::limits(
    const MathBoxPtr &base, const MathBoxPtr &upper, const MathBoxPtr &lower, qreal italic, MathStyle style)
{
    const MathConstants &c = m_constants;
    const qreal scale = style.scale();
    qreal width = base->width;
    if (upper)
        width = std::max(width, upper->width);
    if (lower)
        width = std::max(width, lower->width);
    QList<MathStackItem> items;
    int baseIndex = 0;
    if (upper) {
        const qreal gap
            = std::max(c.upperLimitGapMin * scale, c.upperLimitBaselineRiseMin * scale - upper->depth);
        items.append({ nullptr, bigOpSpacing5 * scale, 0 });
        items.append({ upper, 0, (width - upper->width) / 2 + italic / 2 });
        items.append({ nullptr, gap, 0 });
        baseIndex = static_cast<int>(items.size());
    }
    items.append({ base, 0, (width - base->width) / 2 });
    if (lower) {
        const qreal gap
            = std::max(c.lowerLimitGapMin * scale, c.lowerLimitBaselineDropMin * scale - lower->height);
        items.append({ nullptr, gap, 0 });
        items.append({ lower, 0, (width - lower->width) / 2 - italic / 2 });
        items.append({ nullptr, bigOpSpacing5 * scale, 0 });
    }
    MathBoxPtr stack = mathStack(items, baseIndex);
    stack->width = width;
    return stack;
}

// In display style, a one-character operator takes the first vertical size variant whose advance
// reaches displayOperatorMinHeight, or the last one if none does, then is centred on the axis. A
// word operator is its parsed body or a row of math-font letters.
MathBoxPtr MathTypesetter::operatorBox(const MathNode &node, MathStyle style)
{
    const MathFont &font = MathFont::instance();
    if (node.codepoint) {
        quint32 glyph = font.glyph(node.codepoint);
        if (style.isDisplay()) {
            for (const MathGlyphVariant &variant : font.variants(glyph, false)) {
                glyph = variant.glyph;
                if (variant.advance >= m_constants.displayOperatorMinHeight)
                    break;
            }
        }
        MathBoxPtr symbol = MathBox::glyphBox(glyph, style.scale());
        MathBoxPtr box = centreOnAxis(symbol, style);
        // The wrapper made by centreOnAxis carries no italic, so it is copied for scripts and
        // limits.
        box->italic = symbol->italic;
        return box;
    }
    if (!node.body.empty())
        return typeset(node.body, style);
    QList<MathBoxPtr> letters;
    for (const QChar c : node.text) {
        // This code point in an operator name becomes a 3 mu space.
        if (c.unicode() == 0x2006) {
            letters.append(MathBox::kern(muToEm(3, style)));
            continue;
        }
        letters.append(MathBox::glyphBox(font.glyph(c.unicode()), style.scale()));
    }
    return MathBox::row(letters);
}

// Puts the box's vertical middle on the math axis. For example, height 1.0, depth 0.2 and axis
// 0.25 give a raise of 0.25 - 0.4 = -0.15, so the box moves down 0.15.
MathBoxPtr MathTypesetter::centreOnAxis(const MathBoxPtr &box, MathStyle style)
{
    const qreal axis = m_constants.axisHeight * style.scale();
    const qreal raise = axis - (box->height - box->depth) / 2;
    return shifted(box, -raise);
}

// A node.style of 0 or more forces a level while keeping the cramping. A stretchy fraction sets
// both parts at the fraction's own style rather than a smaller one.
MathBoxPtr MathTypesetter::fraction(const MathNode &node, MathStyle outer)
{
    const MathConstants &c = m_constants;
    const MathStyle style
        = node.style >= 0 ? MathStyle(static_cast<MathStyle::Level>(node.style), outer.isCramped()) : outer;
    const qreal scale = style.scale();
    const bool display = style.isDisplay();
    const MathBoxPtr num = typeset(node.upper, node.stretchy ? style : style.numerator());
    const MathBoxPtr den = typeset(node.lower, node.stretchy ? style : style.denominator());
    if (node.stretchy) {
        // a continued fraction's numerator holds a strut, so that the levels line up
        num->height = std::max(num->height, 0.85 * scale);
        num->depth = std::max(num->depth, 0.35 * scale);
    }
    const qreal axis = c.axisHeight * scale;
    qreal u = 0;
    qreal v = 0;
    const qreal thickness = node.hasBar ? c.fractionRuleThickness * scale : 0;
    if (node.hasBar) {
        u = (display ? c.fractionNumeratorDisplayStyleShiftUp : c.fractionNumeratorShiftUp) * scale;
        v = (display ? c.fractionDenominatorDisplayStyleShiftDown : c.fractionDenominatorShiftDown) * scale;
        const qreal numGap = (display ? c.fractionNumDisplayStyleGapMin : c.fractionNumeratorGapMin) * scale;
        const qreal denGap
            = (display ? c.fractionDenomDisplayStyleGapMin : c.fractionDenominatorGapMin) * scale;
        // With a bar, each part starts at the font's shift and moves off only when its clearance
        // is below the minimum. For example, u 0.68, numerator depth 0.2, axis 0.25 and thickness
        // 0.04 give a clearance of 0.21, so a minimum of 0.3 raises u by 0.09.
        const qreal numClearance = (u - num->depth) - (axis + thickness / 2);
        if (numClearance < numGap)
            u += numGap - numClearance;
        const qreal denClearance = (axis - thickness / 2) - (den->height - v);
        if (denClearance < denGap)
            v += denGap - denClearance;
    } else {
        // Without a bar, any shortfall against the gap is split evenly between raising the top and
        // lowering the bottom.
        u = (display ? c.stackTopDisplayStyleShiftUp : c.stackTopShiftUp) * scale;
        v = (display ? c.stackBottomDisplayStyleShiftDown : c.stackBottomShiftDown) * scale;
        const qreal gap = (display ? c.stackDisplayStyleGapMin : c.stackGapMin) * scale;
        const qreal clearance = (u - num->depth) - (den->height - v);
        if (clearance < gap) {
            u += (gap - clearance) / 2;
            v += (gap - clearance) / 2;
        }
    }
    const qreal width = std::max(num->width, den->width);
    auto box = std::make_shared<MathBox>();
    box->place(num, (width - num->width) / 2, -u);
    box->place(den, (width - den->width) / 2, v);
    if (node.hasBar)
        box->place(MathBox::rule(width, thickness / 2, thickness / 2), 0, -axis);
    box->width = width;

    // Without delimiters, a null-delimiter space pads each side; with them, the size is fixed at
    // 2.39 em in display style and 1.01 em otherwise.
    const qreal nullSpace = nullDelimiterSpace * scale;
    if (!node.left)
        return MathBox::row({ MathBox::kern(nullSpace), box, MathBox::kern(nullSpace) });
    const qreal size = display ? 2.39 : 1.01;
    return MathBox::row(
        { delimiter(node.left, size * scale, style), box, delimiter(node.right, size * scale, style) });
}

// The body is set cramped. The sign is sized to cover the body, the gap and the rule, and half of
// any excess in the chosen sign widens the gap. For example, a required 1.2 em and a 1.4 em sign
// grow the gap by 0.1.
MathBoxPtr MathTypesetter::radical(const MathNode &node, MathStyle style)
{
    const MathConstants &c = m_constants;
    const MathFont &font = MathFont::instance();
    const qreal scale = style.scale();
    const MathBoxPtr body = typeset(node.body, style.cramped());
    const qreal thickness = c.radicalRuleThickness * scale;
    qreal gap = (style.isDisplay() ? c.radicalDisplayStyleVerticalGap : c.radicalVerticalGap) * scale;
    const qreal required = body->height + body->depth + gap + thickness;
    const MathBoxPtr sign = stretchVertical(font.glyph(0x221A), required, scale);
    const qreal signTotal = sign->height + sign->depth;
    if (signTotal > required)
        gap += (signTotal - required) / 2;
    const qreal ruleTop = body->height + gap + thickness;
    // the sign's top lines up with the top of the rule
    const qreal signShift = sign->height - ruleTop;
    auto box = std::make_shared<MathBox>();
    qreal x = 0;
    if (!node.upper.empty()) {
        // The index is always set in scriptscript style, its bottom raised above the sign's bottom
        // by radicalDegreeBottomRaise times the sign's total height.
        const MathBoxPtr index = typeset(node.upper, MathStyle(MathStyle::ScriptScript));
        const qreal before = c.radicalKernBeforeDegree * scale;
        const qreal after = c.radicalKernAfterDegree * scale;
        const qreal raise = c.radicalDegreeBottomRaise * signTotal;
        box->place(index, before, signShift + sign->depth - raise - index->depth);
        // A negative kern after the index can pull the sign back, but not left of x 0.
        x = std::max(0.0, before + index->width + after);
    }
    box->place(sign, x, signShift);
    x += sign->width;
    box->place(body, x, 0);
    // The rule runs from ruleTop down by thickness, over the body's width.
    box->place(MathBox::rule(body->width, ruleTop, thickness - ruleTop), x, 0);
    box->height = std::max(box->height, ruleTop + c.radicalExtraAscender * scale);
    box->width = x + body->width;
    return box;
}

// Takes the content's greatest height and depth, ignoring spaces, sizes the middle markers and the
// outer pair to cover them, and assembles everything as Open, content and Close, so spacing
// follows the table.
MathBoxPtr MathTypesetter::delimited(const MathNode &node, MathStyle style)
{
    QList<Item> items = buildItems(node.body, style);
    qreal height = 0;
    qreal depth = 0;
    for (const Item &item : items) {
        if (item.box && !item.space) {
            height = std::max(height, item.box->height);
            depth = std::max(depth, item.box->depth);
        }
    }
    for (Item &item : items) {
        if (item.middle)
            item.box = delimiterAround(item.middle == U'.' ? 0 : item.middle, height, depth, style);
    }
    Item left;
    left.box = delimiterAround(node.left, height, depth, style);
    left.mathClass = MathClass::Open;
    Item right;
    right.box = delimiterAround(node.right, height, depth, style);
    right.mathClass = MathClass::Close;
    items.prepend(left);
    items.append(right);
    return assemble(items, style);
}

// Doubles the larger distance of the content's top or bottom from the axis, since delimiters are
// centred on it. For example, height 1.0, depth 0.3 and axis 0.25 give extent 0.75 and candidates
// 1.3515, 1.0 and 1.3, so 1.3515 wins.
MathBoxPtr MathTypesetter::delimiterAround(char32_t codepoint, qreal height, qreal depth, MathStyle style)
{
    const qreal scale = style.scale();
    if (!codepoint)
        return MathBox::kern(nullDelimiterSpace * scale);
    const qreal axis = m_constants.axisHeight * scale;
    const qreal extent = std::max(height - axis, depth + axis);
    // TeX lets a delimiter fall a little short of its content; here it is never shorter
    const qreal total
        = std::max({ extent * 2 * delimiterFactor, extent * 2 - delimiterShortfall * scale, height + depth });
    return delimiter(codepoint, total, style);
}

// A character with no glyph falls back to a text box, which is not centred on the axis.
MathBoxPtr MathTypesetter::delimiter(char32_t codepoint, qreal total, MathStyle style)
{
    const MathFont &font = MathFont::instance();
    if (!codepoint)
        return MathBox::kern(nullDelimiterSpace * style.scale());
    const quint32 glyph = font.glyph(codepoint);
    if (!glyph)
        return textBox(QString::fromUcs4(&codepoint, 1), false, false, style.scale());
    return centreOnAxis(stretchVertical(glyph, total, style.scale()), style);
}

// Takes the first size variant whose height plus depth reaches total, less the tolerance. Failing
// that it builds the assembly, and with no assembly it uses the largest variant.
MathBoxPtr MathTypesetter::stretchVertical(quint32 glyph, qreal total, qreal scale)
{
    const MathFont &font = MathFont::instance();
    const QList<MathGlyphVariant> variants = font.variants(glyph, false);
    for (const MathGlyphVariant &variant : variants) {
        const qreal size = (font.height(variant.glyph) + font.depth(variant.glyph)) * scale;
        if (size >= total * variantTolerance)
            return MathBox::glyphBox(variant.glyph, scale);
    }
    const QList<MathGlyphPart> parts = font.assembly(glyph, false);
    if (parts.isEmpty())
        return MathBox::glyphBox(variants.last().glyph, scale);
    const AssemblyLayout layout = layOutAssembly(parts, total / scale, font.minConnectorOverlap(false));
    auto box = std::make_shared<MathBox>();
    for (int i = 0; i < layout.parts.size(); ++i) {
        const MathBoxPtr piece = MathBox::glyphBox(layout.parts.at(i).glyph, scale);
        // Parts stack upward from the baseline: each offset becomes a negative y, less the piece's
        // depth so its bottom sits at the offset.
        box->place(piece, 0, -(layout.offsets.at(i) * scale + piece->depth));
    }
    return box;
}

// Same choice made by advance. Assembly parts go left to right at their offsets, and the box takes
// the laid-out length as its width.
MathBoxPtr MathTypesetter::stretchHorizontal(quint32 glyph, qreal width, qreal scale)
{
    const MathFont &font = MathFont::instance();
    const QList<MathGlyphVariant> variants = font.variants(glyph, true);
    for (const MathGlyphVariant &variant : variants) {
        if (variant.advance * scale >= width * variantTolerance)
            return MathBox::glyphBox(variant.glyph, scale);
    }
    const QList<MathGlyphPart> parts = font.assembly(glyph, true);
    if (parts.isEmpty())
        return MathBox::glyphBox(variants.last().glyph, scale);
    const AssemblyLayout layout = layOutAssembly(parts, width / scale, font.minConnectorOverlap(true));
    auto box = std::make_shared<MathBox>();
    for (int i = 0; i < layout.parts.size(); ++i)
        box->place(MathBox::glyphBox(layout.parts.at(i).glyph, scale), layout.offsets.at(i) * scale, 0);
    box->width = layout.length * scale;
    return box;
}

// The mark's attachment point goes over the body's: the centre, or the font's top-accent point
// when the body is one glyph. The mark is raised by the body's height above accentBaseHeight, so
// it sits in place over tall letters too.
MathBoxPtr MathTypesetter::accent(const MathNode &node, MathStyle style)
{
    const MathFont &font = MathFont::instance();
    const qreal scale = style.scale();
    const MathBoxPtr body = typeset(node.body, style.cramped());
    qreal attach = body->width / 2;
    if (node.body.size() == 1 && body->kind == MathBox::Kind::Glyph)
        attach = font.topAccentAttachment(body->glyph) * scale;
    const quint32 accentGlyph = font.glyph(node.codepoint);
    // Arrows, under-accents and this bracket are stretched to the body's width, set 0.1 em away
    // above or below it, and both are centred on the wider of the two.
    if (isArrow(node.codepoint) || node.under || node.codepoint == 0x23E0) {
        // arrows, group brackets and marks below stand clear of the body
        const MathBoxPtr mark = stretchHorizontal(accentGlyph, body->width, scale);
        const qreal width = std::max(body->width, mark->width);
        const qreal gap = 0.1 * scale;
        auto box = std::make_shared<MathBox>();
        box->place(body, (width - body->width) / 2, 0);
        const qreal y = node.under ? body->depth + gap + mark->height : -(body->height + gap + mark->depth);
        box->place(mark, (width - mark->width) / 2, y);
        box->width = width;
        return box;
    }
    const MathBoxPtr mark = node.stretchy ? stretchHorizontal(accentGlyph, body->width, scale)
                                          : MathBox::glyphBox(accentGlyph, scale);
    const qreal markAttach = mark->kind == MathBox::Kind::Glyph
        ? font.topAccentAttachment(mark->glyph) * scale
        : mark->width / 2;
    const qreal raise = std::max(0.0, body->height - m_constants.accentBaseHeight * scale);
    auto box = std::make_shared<MathBox>();
    box->place(body, 0, 0);
    box->place(mark, attach - markAttach, -raise);
    // The accent never widens the box, even when a wide mark overhangs.
    box->width = body->width;
    return box;
}

// An overline cramps the body and an underline keeps the style. The rule sits a gap away from the
// body, and the box grows by the extra ascender or descender clearance.
MathBoxPtr MathTypesetter::overline(const MathNode &node, MathStyle style)
{
    const MathConstants &c = m_constants;
    const qreal scale = style.scale();
    const MathBoxPtr body = typeset(node.body, node.under ? style : style.cramped());
    auto box = std::make_shared<MathBox>();
    box->place(body, 0, 0);
    if (node.under) {
        const qreal top = body->depth + c.underbarVerticalGap * scale;
        const qreal thickness = c.underbarRuleThickness * scale;
        box->place(MathBox::rule(body->width, -top, top + thickness), 0, 0);
        box->depth = std::max(box->depth, top + thickness + c.underbarExtraDescender * scale);
    } else {
        const qreal bottom = body->height + c.overbarVerticalGap * scale;
        const qreal thickness = c.overbarRuleThickness * scale;
        box->place(MathBox::rule(body->width, bottom + thickness, -bottom), 0, 0);
        box->height = std::max(box->height, bottom + thickness + c.overbarExtraAscender * scale);
    }
    box->width = body->width;
    return box;
}

MathBoxPtr MathTypesetter::array(const MathNode &node, MathStyle outer)
{
    // A forced style drops cramping, while gaps and rules still use the outer scale.
    const MathStyle style = node.style >= 0 ? MathStyle(static_cast<MathStyle::Level>(node.style)) : outer;
    const qreal scale = outer.scale();
    // Row skip is 1.2 em times the stretch: 1.2 for cases, 0.5 for subarray, and 0.7 more in
    // script style. Each row gets at least 70% of the skip as height and 30% as depth.
    const qreal stretch = node.text.endsWith(QLatin1String("cases")) ? 1.2
        : node.text == QLatin1String("subarray")                     ? 0.5
                                                                     : 1.0;
    const qreal skip = 1.2 * stretch * (node.style == MathStyle::Script ? 0.7 : 1.0) * scale;
    const qreal jot = node.text.startsWith(QLatin1String("align")) || node.text == QLatin1String("gathered")
        ? 0.3 * scale
        : 0;
    QList<QList<MathBoxPtr>> cells;
    QList<qreal> widths;
    for (const std::vector<MathList> &row : node.rows) {
        QList<MathBoxPtr> boxes;
        for (size_t column = 0; column < row.size(); ++column) {
            const MathBoxPtr cell = typeset(row.at(column), style);
            boxes.append(cell);
            if (widths.size() <= static_cast<qsizetype>(column))
                widths.append(0);
            widths[static_cast<qsizetype>(column)]
                = std::max(widths.at(static_cast<qsizetype>(column)), cell->width);
        }
        cells.append(boxes);
    }
    const qreal pad = 0.5 * scale;
    QList<qreal> columnX;
    qreal x = node.outerGap ? pad : 0;
    for (int column = 0; column < widths.size(); ++column) {
        columnX.append(x);
        x += widths.at(column);
        if (column + 1 < widths.size()) {
            // Without an explicit columnGap, columns pair up with no space inside a pair and 1 em
            // between pairs; for example, four columns get gaps of 0, 1 and 0 em.
            const bool pairGap = node.columnGap == 0 && column % 2 == 1;
            x += node.columnGap == 0 ? (pairGap ? 1.0 * scale : 0) : node.columnGap * scale;
        }
    }
    if (node.outerGap)
        x += pad;
    const qreal totalWidth = x;
    auto box = std::make_shared<MathBox>();
    qreal top = 0;
    QList<qreal> rowTops;
    for (const QList<MathBoxPtr> &row : cells) {
        rowTops.append(top);
        qreal height = 0.7 * skip;
        qreal depth = 0.3 * skip;
        for (const MathBoxPtr &cell : row) {
            height = std::max(height, cell->height);
            depth = std::max(depth, cell->depth);
        }
        const qreal baseline = top + height;
        for (int column = 0; column < row.size(); ++column) {
            const MathBoxPtr &cell = row.at(column);
            // Columns beyond the spec are centred; letters other than 'c' and 'r' leave the cell
            // at the column's left.
            const QChar align = column < node.columns.size() ? node.columns.at(column) : QLatin1Char('c');
            qreal cellX = columnX.at(column);
            if (align == QLatin1Char('c'))
                cellX += (widths.at(column) - cell->width) / 2;
            else if (align == QLatin1Char('r'))
                cellX += widths.at(column) - cell->width;
            box->place(cell, cellX, baseline);
        }
        top = baseline + depth + jot;
    }
    // The jot after the last row is taken back, so the block ends at the last row's depth.
    top -= cells.isEmpty() ? 0 : jot;
    rowTops.append(top);
    const qreal rule = 0.04 * scale;
    for (const int line : node.lines) {
        // node.lines holds row boundaries: 0 is the top, the row count is the bottom, and larger
        // values clamp to the bottom. Each rule is centred on its boundary.
        const qreal y = rowTops.at(std::min<qsizetype>(line, rowTops.size() - 1));
        box->place(MathBox::rule(totalWidth, rule / 2 - y, y + rule / 2), 0, 0);
    }
    for (const int separator : node.separators) {
        // Separator 0 draws at the left edge, one at or past the column count at the right edge,
        // and others midway between adjacent columns.
        qreal lineX = totalWidth - rule;
        if (separator == 0)
            lineX = 0;
        else if (separator < widths.size())
            lineX = (columnX.at(separator - 1) + widths.at(separator - 1) + columnX.at(separator) - rule) / 2;
        box->place(MathBox::rule(rule, 0, top), lineX, 0);
    }
    const qreal axis = m_constants.axisHeight * scale;
    // Moving every child up by half the block plus the axis centres the block on the axis; for
    // example, a 2 em block with axis 0.25 gets height 1.25 and depth 0.75.
    const qreal shift = top / 2 + axis;
    auto centred = std::make_shared<MathBox>();
    for (const MathPlacedBox &child : std::as_const(box->children))
        centred->place(child.box, child.x, child.y - shift);
    centred->height = std::max(centred->height, shift);
    centred->depth = std::max(centred->depth, top - shift);
    centred->width = totalWidth;
    if (!node.left && !node.right)
        return centred;
    QList<MathBoxPtr> row;
    row.append(delimiterAround(node.left, centred->height, centred->depth, outer));
    row.append(centred);
    row.append(delimiterAround(node.right, centred->height, centred->depth, outer));
    return MathBox::row(row);
}

// Body and stretched brace are stacked with a 0.1 em gap. The body keeps the baseline: it is index
// 0 under an under-brace and index 2 below an over-brace.
MathBoxPtr MathTypesetter::brace(const MathNode &node, MathStyle style)
{
    const MathFont &font = MathFont::instance();
    const qreal scale = style.scale();
    const MathBoxPtr body = typeset(node.body, style);
    const MathBoxPtr curly = stretchHorizontal(font.glyph(node.under ? 0x23DF : 0x23DE), body->width, scale);
    const qreal gap = 0.1 * scale;
    const qreal width = std::max(body->width, curly->width);
    QList<MathStackItem> items;
    if (node.under) {
        items = { { body, 0, (width - body->width) / 2 }, { nullptr, gap, 0 },
            { curly, 0, (width - curly->width) / 2 } };
        MathBoxPtr stack = mathStack(items, 0);
        stack->width = width;
        return stack;
    }
    items = { { curly, 0, (width - curly->width) / 2 }, { nullptr, gap, 0 },
        { body, 0, (width - body->width) / 2 } };
    MathBoxPtr stack = mathStack(items, 2);
    stack->width = width;
    return stack;
}

// The arrow is stretched to the wider label plus 0.6 em and centred on the axis. The labels sit
// centred above and below it, the arrow at index 2 keeps the baseline, and 2 mu pads each side.
MathBoxPtr MathTypesetter::arrowLabel(const MathNode &node, MathStyle style)
{
    const MathFont &font = MathFont::instance();
    const qreal scale = style.scale();
    const MathBoxPtr upper = typeset(node.upper, style.superscript());
    const MathBoxPtr lower = node.lower.empty() ? nullptr : typeset(node.lower, style.subscript());
    qreal labelWidth = upper->width;
    if (lower)
        labelWidth = std::max(labelWidth, lower->width);
    const MathBoxPtr arrow
        = centreOnAxis(stretchHorizontal(font.glyph(node.codepoint), labelWidth + 0.6 * scale, scale), style);
    const qreal width = std::max(arrow->width, labelWidth + 0.6 * scale);
    const qreal gap = 0.111 * scale;
    QList<MathStackItem> items = { { upper, 0, (width - upper->width) / 2 }, { nullptr, gap, 0 },
        { arrow, 0, (width - arrow->width) / 2 } };
    if (lower) {
        items.append({ nullptr, gap, 0 });
        items.append({ lower, 0, (width - lower->width) / 2 });
    }
    MathBoxPtr stack = mathStack(items, 2);
    stack->width = width;
    const qreal space = muToEm(2, style);
    return MathBox::row({ MathBox::kern(space), stack, MathBox::kern(space) });
}

MathBoxPtr MathTypesetter::framed(const MathNode &node, MathStyle style)
{
    const qreal scale = style.scale();
    // For cancel, size 2 draws one falling stroke, size 3 a rising and a falling stroke, size 4 a
    // rule across half the x-height, and other sizes one rising stroke. Strokes overshoot by 0.2
    // em, and the box keeps the body's size.
    if (node.kind == MathNode::Kind::Cancel) {
        const MathBoxPtr body = typeset(node.body, style);
        auto box = std::make_shared<MathBox>();
        box->place(body, 0, 0);
        const qreal extra = 0.2 * scale;
        if (node.size == 4) {
            const qreal middle = m_constants.xHeight / 2 * scale;
            box->place(MathBox::rule(body->width, middle + 0.02 * scale, 0.02 * scale - middle), 0, 0);
        }
        for (int stroke = 0; stroke < 2 && node.size < 4; ++stroke) {
            const bool falling = stroke == 0 ? node.size == 2 : true;
            if (stroke == 1 && node.size != 3)
                break;
            auto line = std::make_shared<MathBox>();
            line->kind = MathBox::Kind::Line;
            line->width = body->width;
            line->height = body->height + extra;
            line->depth = body->depth + extra;
            line->lineWidth = 0.04 * scale;
            line->falling = falling;
            box->place(line, 0, 0);
        }
        box->width = body->width;
        box->height = body->height;
        box->depth = body->depth;
        return box;
    }
    // The other frames set the body in display style with 0.3 em padding: on a coloured background
    // without a bar, or inside four rules with one.
    const MathBoxPtr body = typeset(node.body, MathStyle(MathStyle::Display));
    const qreal pad = 0.3 * scale;
    const qreal rule = node.hasBar ? 0.04 * scale : 0;
    const qreal width = body->width + 2 * (pad + rule);
    const qreal height = body->height + pad + rule;
    const qreal depth = body->depth + pad + rule;
    auto box = std::make_shared<MathBox>();
    if (!node.hasBar) {
        MathBoxPtr background = MathBox::rule(width, height, depth);
        background->color = node.color;
        box->place(background, 0, 0);
        box->place(body, pad, 0);
        box->width = width;
        return box;
    }
    box->place(body, pad + rule, 0);
    // The top and bottom rules each have the rule's thickness inside the outer edge; the side
    // rules span the full height and depth.
    box->place(MathBox::rule(width, height, rule - height), 0, 0);
    box->place(MathBox::rule(width, rule - depth, depth), 0, 0);
    box->place(MathBox::rule(rule, height, depth), 0, 0);
    box->place(MathBox::rule(rule, height, depth), width - rule, 0);
    box->width = width;
    return box;
}
