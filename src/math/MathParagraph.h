// A question or option text laid out at a width: lines of text pieces and formulas, each
// formula placed like a character with its baseline on the line's baseline.
#pragma once

#include "MathBox.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

class QPainter;

struct MathParagraphItem
{
    QString text; // a piece of plain text, when `box` is null
    MathBoxPtr box; // a typeset formula, in em
    qreal x = 0;
    qreal width = 0;
};

struct MathParagraphLine
{
    QList<MathParagraphItem> items;
    qreal top = 0;
    qreal ascent = 0;
    qreal descent = 0;
    qreal height = 0;
    qreal width = 0;
};

class MathParagraph
{
public:
    QList<MathParagraphLine> lines;
    QFont font;
    // One em of the formulas, in pixels: the font's pixel size.
    qreal pixelSize = 0;
    qreal width = 0;
    qreal height = 0;

    // Draws the paragraph with its top left corner at `topLeft`.
    void paint(QPainter *painter, const QPointF &topLeft, const QColor &color) const;
};
