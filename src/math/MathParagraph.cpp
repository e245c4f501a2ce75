/*
 * Paints laid-out lines: each line's baseline lies ascent below its top, formula items go through
 * MathPainter with one em as pixelSize pixels, and text pieces are drawn in the paragraph's font.
 */
#include "MathParagraph.h"

#include "MathPainter.h"

#include <QPainter>

void MathParagraph::paint(QPainter *painter, const QPointF &topLeft, const QColor &color) const
{
    painter->setFont(font);
    for (const MathParagraphLine &line : lines) {
        const qreal baseline = topLeft.y() + line.top + line.ascent;
        for (const MathParagraphItem &item : line.items) {
            if (item.box) {
                MathPainter::paint(
                    painter, *item.box, QPointF(topLeft.x() + item.x, baseline), pixelSize, color);
                continue;
            }
            painter->setFont(font);
            // Reset for each piece because painting a glyph box leaves the pen at that box's
            // colour.
            painter->setPen(color);
            painter->drawText(QPointF(topLeft.x() + item.x, baseline), item.text);
        }
    }
}
