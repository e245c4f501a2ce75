/*
 * Paints a box tree recursively: each box is drawn at its baseline point in pixels, children are
 * offset by their em positions times pixelSize, and a box's own valid colour replaces the
 * inherited one for it and everything inside it.
 */
#include "MathPainter.h"

#include "MathFont.h"

#include <QGlyphRun>
#include <QPainter>

namespace MathPainter {

void paint(
    QPainter *painter, const MathBox &box, const QPointF &baseline, qreal pixelSize, const QColor &color)
{
    const QColor ink = box.color.isValid() ? box.color : color;
    switch (box.kind) {
    case MathBox::Kind::Group:
        for (const MathPlacedBox &child : box.children)
            paint(painter, *child.box, baseline + QPointF(child.x, child.y) * pixelSize, pixelSize, ink);
        break;
    case MathBox::Kind::Glyph: {
        QGlyphRun run;
        // The raw font is sized to the glyph's own scale, e.g. 13 px at scale 0.7 gives 9.1 px.
        run.setRawFont(MathFont::instance().rawFont(pixelSize * box.scale));
        run.setGlyphIndexes({ box.glyph });
        run.setPositions({ QPointF(0, 0) });
        painter->setPen(ink);
        painter->drawGlyphRun(baseline, run);
        break;
    }
    case MathBox::Kind::Text: {
        // The font is set at a fixed 100 px and the painter is scaled instead, because
        // setPixelSize takes whole pixels only; 13 px at scale 0.7 becomes a scale factor of
        // 0.091.
        constexpr qreal reference = 100;
        QFont font = box.font;
        font.setPixelSize(static_cast<int>(reference));
        painter->save();
        painter->translate(baseline);
        painter->scale(pixelSize * box.scale / reference, pixelSize * box.scale / reference);
        painter->setFont(font);
        painter->setPen(ink);
        painter->drawText(QPointF(0, 0), box.text);
        painter->restore();
        break;
    }
    case MathBox::Kind::Rule:
        // The rectangle runs from height above to depth below the baseline.
        painter->fillRect(QRectF(baseline.x(), baseline.y() - box.height * pixelSize, box.width * pixelSize,
                              (box.height + box.depth) * pixelSize),
            ink);
        break;
    case MathBox::Kind::Line: {
        painter->save();
        painter->setPen(QPen(ink, box.lineWidth * pixelSize));
        const QPointF bottomLeft = baseline + QPointF(0, box.depth * pixelSize);
        const QPointF topRight = baseline + QPointF(box.width * pixelSize, -box.height * pixelSize);
        const QPointF topLeft = baseline + QPointF(0, -box.height * pixelSize);
        const QPointF bottomRight = baseline + QPointF(box.width * pixelSize, box.depth * pixelSize);
        if (box.falling)
            painter->drawLine(topLeft, bottomRight);
        else
            painter->drawLine(bottomLeft, topRight);
        painter->restore();
        break;
    }
    }
}

} // namespace MathPainter
