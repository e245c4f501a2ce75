// The boxes that a typeset formula is made of. All lengths are in em of the formula's
// font size; `y` of a child grows downwards from the parent's baseline.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <memory>

struct MathBox;
using MathBoxPtr = std::shared_ptr<MathBox>;

struct MathPlacedBox
{
    MathBoxPtr box;
    qreal x = 0;
    qreal y = 0;
};

struct MathBox
{
    enum class Kind {
        Group, // children at fixed offsets; also an empty space of some width
        Glyph, // a glyph of the math font
        Text, // a run of the paragraph's font
        Rule, // a filled rectangle covering the box
        Line, // a stroke from the bottom left to the top right corner (or the other diagonal)
    };

    Kind kind = Kind::Group;
    qreal width = 0;
    qreal height = 0;
    qreal depth = 0;
    // Italic correction of a glyph box, to move a superscript to the right.
    qreal italic = 0;
    QList<MathPlacedBox> children;
    quint32 glyph = 0;
    // Size of the glyph or the text, in em.
    qreal scale = 1;
    QString text;
    QFont font;
    // Thickness of a Line and which diagonal it takes.
    qreal lineWidth = 0;
    bool falling = false;
    // An explicit colour for this box and everything in it; invalid means the surrounding colour.
    QColor color;

    static MathBoxPtr glyphBox(quint32 glyph, qreal scale);
    static MathBoxPtr rule(qreal width, qreal height, qreal depth);
    static MathBoxPtr kern(qreal width);
    // A horizontal list: the boxes side by side on one baseline.
    static MathBoxPtr row(const QList<MathBoxPtr> &boxes);
    // Adds a child and grows the box to enclose it (the width to its right edge).
    void place(const MathBoxPtr &child, qreal x, qreal y);
};

// One entry of a vertical list built from top to bottom: a box, or a gap when box is null.
struct MathStackItem
{
    MathBoxPtr box;
    qreal gap = 0;
    qreal x = 0;
};

// A vertical list whose baseline is the baseline of item `baselineItem`.
MathBoxPtr mathStack(const QList<MathStackItem> &items, int baselineItem);
