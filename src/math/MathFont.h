// The math font (Latin Modern Math, built into the program): glyph metrics and the
// OpenType MATH table, all in em. Used from the user-interface thread only.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRawFont>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

struct MathConstants
{
    qreal scriptScale = 0.7;
    qreal scriptScriptScale = 0.5;
    qreal displayOperatorMinHeight = 0;
    qreal axisHeight = 0;
    qreal accentBaseHeight = 0;
    qreal subscriptShiftDown = 0;
    qreal subscriptTopMax = 0;
    qreal subscriptBaselineDropMin = 0;
    qreal superscriptShiftUp = 0;
    qreal superscriptShiftUpCramped = 0;
    qreal superscriptBottomMin = 0;
    qreal superscriptBaselineDropMax = 0;
    qreal subSuperscriptGapMin = 0;
    qreal superscriptBottomMaxWithSubscript = 0;
    qreal spaceAfterScript = 0;
    qreal upperLimitGapMin = 0;
    qreal upperLimitBaselineRiseMin = 0;
    qreal lowerLimitGapMin = 0;
    qreal lowerLimitBaselineDropMin = 0;
    qreal stackTopShiftUp = 0;
    qreal stackTopDisplayStyleShiftUp = 0;
    qreal stackBottomShiftDown = 0;
    qreal stackBottomDisplayStyleShiftDown = 0;
    qreal stackGapMin = 0;
    qreal stackDisplayStyleGapMin = 0;
    qreal fractionNumeratorShiftUp = 0;
    qreal fractionNumeratorDisplayStyleShiftUp = 0;
    qreal fractionDenominatorShiftDown = 0;
    qreal fractionDenominatorDisplayStyleShiftDown = 0;
    qreal fractionNumeratorGapMin = 0;
    qreal fractionNumDisplayStyleGapMin = 0;
    qreal fractionRuleThickness = 0;
    qreal fractionDenominatorGapMin = 0;
    qreal fractionDenomDisplayStyleGapMin = 0;
    qreal overbarVerticalGap = 0;
    qreal overbarRuleThickness = 0;
    qreal overbarExtraAscender = 0;
    qreal underbarVerticalGap = 0;
    qreal underbarRuleThickness = 0;
    qreal underbarExtraDescender = 0;
    qreal radicalVerticalGap = 0;
    qreal radicalDisplayStyleVerticalGap = 0;
    qreal radicalRuleThickness = 0;
    qreal radicalExtraAscender = 0;
    qreal radicalKernBeforeDegree = 0;
    qreal radicalKernAfterDegree = 0;
    qreal radicalDegreeBottomRaise = 0;
    qreal xHeight = 0;
};

struct MathGlyphVariant
{
    quint32 glyph = 0;
    qreal advance = 0;
};

struct MathGlyphPart
{
    quint32 glyph = 0;
    qreal startConnector = 0;
    qreal endConnector = 0;
    qreal fullAdvance = 0;
    bool extender = false;
};

class MathFont
{
public:
    static const MathFont &instance();
    ~MathFont();
    MathFont(const MathFont &) = delete;
    MathFont &operator=(const MathFont &) = delete;

    const MathConstants &constants() const { return m_constants; }

    // The font's glyph for a character, 0 when it has none.
    quint32 glyph(char32_t codepoint) const;
    qreal advance(quint32 glyph) const;
    // Height above and depth below the baseline of the glyph's ink.
    qreal height(quint32 glyph) const;
    qreal depth(quint32 glyph) const;
    qreal italicCorrection(quint32 glyph) const;
    // Where an accent above the glyph is centred; the middle of the advance when the font says nothing.
    qreal topAccentAttachment(quint32 glyph) const;
    // Larger forms of the glyph, the glyph itself first.
    QList<MathGlyphVariant> variants(quint32 glyph, bool horizontal) const;
    QList<MathGlyphPart> assembly(quint32 glyph, bool horizontal) const;
    qreal minConnectorOverlap(bool horizontal) const;

    QRawFont rawFont(qreal pixelSize) const;

private:
    MathFont();
    qreal em(int fontUnits) const { return fontUnits / m_unitsPerEm; }

    QByteArray m_data;
    hb_blob_t *m_blob = nullptr;
    hb_face_t *m_face = nullptr;
    hb_font_t *m_font = nullptr;
    qreal m_unitsPerEm = 1000;
    MathConstants m_constants;
    QRawFont m_rawFont;
    mutable QHash<int, QRawFont> m_rawFonts;
};
