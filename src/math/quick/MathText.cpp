/*
 * Keeps a paragraph layout in step with the item's properties. Text, font, wrap mode and line
 * height each rebuild it through relayout, while colour only repaints. relayout always builds the
 * unwrapped layout first to set implicitWidth, then builds again at the item's width when wrapping
 * applies. paint draws whichever layout is current.
 */
#include "MathText.h"

#include "MathTextLayout.h"

#include <QPainter>

MathText::MathText(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // Builds a layout at once, so lineCount and the implicit size are set before any property is
    // assigned.
    relayout();
}

void MathText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    relayout();
}

void MathText::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    emit fontChanged();
    relayout();
}

void MathText::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void MathText::setWrapMode(WrapMode mode)
{
    if (mode == m_wrapMode)
        return;
    m_wrapMode = mode;
    emit wrapModeChanged();
    relayout();
}

void MathText::setLineHeight(qreal lineHeight)
{
    if (qFuzzyCompare(lineHeight, m_lineHeight))
        return;
    m_lineHeight = lineHeight;
    emit lineHeightChanged();
    relayout();
}

int MathText::lineCount() const
{
    return m_layout ? static_cast<int>(m_layout->lines.size()) : 0;
}

void MathText::paint(QPainter *painter)
{
    if (!m_layout)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    m_layout->paint(painter, QPointF(0, 0), m_color);
}

void MathText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only a width change reflows the text; a height change leaves the line breaks as they were.
    if (newGeometry.width() != oldGeometry.width())
        relayout();
}

void MathText::relayout()
{
    // Width 0 gives the natural, unwrapped layout, whose width becomes implicitWidth whatever the
    // wrap mode is.
    const auto natural = buildMathText(m_text, m_font, 0, m_lineHeight);
    setImplicitWidth(std::ceil(natural->width));
    // Without a valid, positive width there is nothing to wrap against, so the natural layout is
    // kept and only one build is done.
    const bool wraps = m_wrapMode != NoWrap && widthValid() && width() > 0;
    m_layout = wraps ? buildMathText(m_text, m_font, width(), m_lineHeight) : natural;
    setImplicitHeight(std::ceil(m_layout->height));
    emit layoutChanged();
    update();
}
