// Draws typeset boxes with QPainter: math glyphs as glyph runs of the math font, text in
// the paragraph's font, rules as filled rectangles.
#pragma once

#include "MathBox.h"

#include <QPointF>

class QPainter;

namespace MathPainter {
// `baseline` is the position of the box's left end on its baseline, in pixels; one em is
// `pixelSize` pixels.
void paint(
    QPainter *painter, const MathBox &box, const QPointF &baseline, qreal pixelSize, const QColor &color);
} // namespace MathPainter
