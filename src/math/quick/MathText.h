// A paragraph of text with inline TeX formulas between "\(" and "\)", wrapping at the
// item's width. implicitHeight is the height of the paragraph at the current width.
#pragma once

#include "MathParagraph.h"

#include <QQuickPaintedItem>
#include <memory>

class MathText : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(WrapMode wrapMode READ wrapMode WRITE setWrapMode NOTIFY wrapModeChanged)
    Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY lineHeightChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY layoutChanged)

public:
    // The values of Text.WrapMode; every mode but NoWrap breaks between words.
    enum WrapMode { NoWrap = 0, WordWrap = 1, WrapAnywhere = 3, Wrap = 4 };
    Q_ENUM(WrapMode)

    explicit MathText(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    WrapMode wrapMode() const { return m_wrapMode; }
    void setWrapMode(WrapMode mode);
    qreal lineHeight() const { return m_lineHeight; }
    void setLineHeight(qreal lineHeight);
    int lineCount() const;

    void paint(QPainter *painter) override;

signals:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void wrapModeChanged();
    void lineHeightChanged();
    void layoutChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void relayout();

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    WrapMode m_wrapMode = WordWrap;
    qreal m_lineHeight = 1.0;
    std::shared_ptr<const MathParagraph> m_layout;
};
