/*
 * Builds the box tree of a formula: glyph boxes sized from the math font, rules, kerns and Group
 * boxes. place grows a Group box to enclose each child it adds, and row and mathStack use it to
 * set children side by side or from top to bottom.
 */
#include "MathBox.h"

#include "MathFont.h"

MathBoxPtr MathBox::glyphBox(quint32 glyph, qreal scale)
{
    const MathFont &font = MathFont::instance();
    auto box = std::make_shared<MathBox>();
    box->kind = Kind::Glyph;
    box->glyph = glyph;
    box->scale = scale;
    box->width = font.advance(glyph) * scale;
    box->height = font.height(glyph) * scale;
    box->depth = font.depth(glyph) * scale;
    box->italic = font.italicCorrection(glyph) * scale;
    return box;
}

MathBoxPtr MathBox::rule(qreal width, qreal height, qreal depth)
{
    auto box = std::make_shared<MathBox>();
    box->kind = Kind::Rule;
    box->width = width;
    box->height = height;
    box->depth = depth;
    return box;
}

MathBoxPtr MathBox::kern(qreal width)
{
    auto box = std::make_shared<MathBox>();
    box->width = width;
    return box;
}

MathBoxPtr MathBox::row(const QList<MathBoxPtr> &boxes)
{
    auto box = std::make_shared<MathBox>();
    qreal x = 0;
    for (const MathBoxPtr &child : boxes) {
        box->place(child, x, 0);
        x += child->width;
    }
    // Assigned after the loop because place only ever widens the box, so a trailing negative kern
    // still brings the row down to the sum of the widths.
    box->width = x;
    return box;
}

void MathBox::place(const MathBoxPtr &child, qreal x, qreal y)
{
    if (children.isEmpty() && width == 0) {
        // y grows downwards: a child of height 0.7 placed at y 0.2 reaches 0.5 above the baseline,
        // and its depth plus 0.2 below it.
        height = child->height - y;
        depth = child->depth + y;
    } else {
        height = std::max(height, child->height - y);
        depth = std::max(depth, child->depth + y);
    }
    width = std::max(width, x + child->width);
    children.append({ child, x, y });
}

// Baselines are found from the top first, then every box is placed relative to the baseline of
// item baselineItem. Boxes of height 0.6 and depth 0.2, a gap of 0.1, then height 0.5 give
// baselines 0.6 and 1.4, so with baselineItem 2 the first box sits at y -0.8. A gap or an
// out-of-range index leaves the baseline at the top.
MathBoxPtr mathStack(const QList<MathStackItem> &items, int baselineItem)
{
    qreal top = 0;
    qreal baseline = 0;
    QList<qreal> positions;
    for (int i = 0; i < items.size(); ++i) {
        const MathStackItem &item = items.at(i);
        if (!item.box) {
            top += item.gap;
            positions.append(0);
            continue;
        }
        const qreal itemBaseline = top + item.box->height;
        positions.append(itemBaseline);
        if (i == baselineItem)
            baseline = itemBaseline;
        top = itemBaseline + item.box->depth;
    }
    auto box = std::make_shared<MathBox>();
    qreal width = 0;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).box) {
            box->place(items.at(i).box, items.at(i).x, positions.at(i) - baseline);
            width = std::max(width, items.at(i).x + items.at(i).box->width);
        }
    }
    box->height = std::max(box->height, baseline);
    box->depth = std::max(box->depth, top - baseline);
    box->width = width;
    return box;
}
