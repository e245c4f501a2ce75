// Lays out a math list as boxes, following TeX's rules for math typesetting with the
// parameters of the OpenType MATH table.
#pragma once

#include "MathBox.h"
#include "MathNode.h"
#include "MathStyle.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

struct MathConstants;

class MathTypesetter
{
public:
    // `textFont` draws \text and the characters that the math font lacks.
    explicit MathTypesetter(const QFont &textFont);

    MathBoxPtr typeset(const MathList &list, MathStyle style);

private:
    struct Item
    {
        MathBoxPtr box;
        MathClass mathClass = MathClass::Ord;
        bool space = false;
        char32_t middle = 0;
    };

    QList<Item> buildItems(const MathList &list, MathStyle style);
    MathBoxPtr assemble(QList<Item> items, MathStyle style);
    Item buildAtom(const MathNodePtr &node, MathStyle style);

    MathBoxPtr symbolBox(const MathNode &node, MathStyle style, bool *isCharacter);
    MathBoxPtr textBox(const QString &text, bool bold, bool italic, qreal scale);
    MathBoxPtr scripts(const MathNode &node, MathStyle style, MathClass *mathClass);
    MathBoxPtr limits(const MathBoxPtr &base, const MathBoxPtr &upper, const MathBoxPtr &lower, qreal italic,
        MathStyle style);
    MathBoxPtr operatorBox(const MathNode &node, MathStyle style);
    MathBoxPtr fraction(const MathNode &node, MathStyle style);
    MathBoxPtr radical(const MathNode &node, MathStyle style);
    MathBoxPtr delimited(const MathNode &node, MathStyle style);
    MathBoxPtr accent(const MathNode &node, MathStyle style);
    MathBoxPtr overline(const MathNode &node, MathStyle style);
    MathBoxPtr array(const MathNode &node, MathStyle style);
    MathBoxPtr brace(const MathNode &node, MathStyle style);
    MathBoxPtr arrowLabel(const MathNode &node, MathStyle style);
    MathBoxPtr framed(const MathNode &node, MathStyle style);

    // A delimiter at least `total` tall (height plus depth), centred on the math axis.
    MathBoxPtr delimiter(char32_t codepoint, qreal total, MathStyle style);
    // A delimiter as tall as TeX's rule asks for around content of this height and depth.
    MathBoxPtr delimiterAround(char32_t codepoint, qreal height, qreal depth, MathStyle style);
    MathBoxPtr stretchVertical(quint32 glyph, qreal total, qreal scale);
    MathBoxPtr stretchHorizontal(quint32 glyph, qreal width, qreal scale);
    MathBoxPtr centreOnAxis(const MathBoxPtr &box, MathStyle style);

    const MathConstants &m_constants;
    QFont m_textFont;
    QHash<int, QFontMetricsF> m_metrics;
};
