/*
 * Loads the math font from the program's resources into HarfBuzz once and answers metric queries
 * in em: glyph extents, advances and italic corrections, the MATH table's constants read into
 * MathConstants at construction, glyph variants and assemblies for stretching, and QRawFonts for
 * painting. The HarfBuzz font's scale equals the units per em, so each query returns font units
 * that em() divides down.
 */
#include "MathFont.h"

#include "Error.h"

#include <QFile>
#include <hb-ot.h>
#include <hb.h>

const MathFont &MathFont::instance()
{
    // A function-local static is built on the first call only; if the constructor throws, the
    // language retries the construction on the next call.
    static const MathFont font;
    return font;
}

MathFont::MathFont()
{
    QFile file(QStringLiteral(":/kestrova/math/latinmodern-math.otf"));
    if (!file.open(QIODevice::ReadOnly))
        throw KestrovaError(QStringLiteral("The math font is missing from the program."));
    // The blob below is read-only with no destroy callback, so HarfBuzz reads these bytes in place
    // and they must stay alive as long as the blob does; the QRawFont is built from the same
    // bytes.
    m_data = file.readAll();
    m_blob = hb_blob_create(
        m_data.constData(), static_cast<unsigned>(m_data.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    m_face = hb_face_create(m_blob, 0);
    m_font = hb_font_create(m_face);
    const unsigned upem = hb_face_get_upem(m_face);
    // With the scale equal to the units per em, positions come back in font units; at 1000 units
    // per em an advance of 500 becomes 0.5 em.
    hb_font_set_scale(m_font, static_cast<int>(upem), static_cast<int>(upem));
    // Must be set before the constants below are read, since em() divides by it.
    m_unitsPerEm = upem;
    // A template at 16 px; rawFont copies it and changes only the pixel size.
    m_rawFont = QRawFont(m_data, 16);

    const auto value
        = [this](hb_ot_math_constant_t constant) { return em(hb_ot_math_get_constant(m_font, constant)); };
    // These constants are stored as percentages, so a stored 70 becomes a factor of 0.7.
    const auto percent = [this](hb_ot_math_constant_t constant) {
        return hb_ot_math_get_constant(m_font, constant) / 100.0;
    };
    MathConstants &c = m_constants;
    c.scriptScale = percent(HB_OT_MATH_CONSTANT_SCRIPT_PERCENT_SCALE_DOWN);
    c.scriptScriptScale = percent(HB_OT_MATH_CONSTANT_SCRIPT_SCRIPT_PERCENT_SCALE_DOWN);
    c.displayOperatorMinHeight = value(HB_OT_MATH_CONSTANT_DISPLAY_OPERATOR_MIN_HEIGHT);
    c.axisHeight = value(HB_OT_MATH_CONSTANT_AXIS_HEIGHT);
    c.accentBaseHeight = value(HB_OT_MATH_CONSTANT_ACCENT_BASE_HEIGHT);
    c.subscriptShiftDown = value(HB_OT_MATH_CONSTANT_SUBSCRIPT_SHIFT_DOWN);
    c.subscriptTopMax = value(HB_OT_MATH_CONSTANT_SUBSCRIPT_TOP_MAX);
    c.subscriptBaselineDropMin = value(HB_OT_MATH_CONSTANT_SUBSCRIPT_BASELINE_DROP_MIN);
    c.superscriptShiftUp = value(HB_OT_MATH_CONSTANT_SUPERSCRIPT_SHIFT_UP);
    c.superscriptShiftUpCramped = value(HB_OT_MATH_CONSTANT_SUPERSCRIPT_SHIFT_UP_CRAMPED);
    c.superscriptBottomMin = value(HB_OT_MATH_CONSTANT_SUPERSCRIPT_BOTTOM_MIN);
    c.superscriptBaselineDropMax = value(HB_OT_MATH_CONSTANT_SUPERSCRIPT_BASELINE_DROP_MAX);
    c.subSuperscriptGapMin = value(HB_OT_MATH_CONSTANT_SUB_SUPERSCRIPT_GAP_MIN);
    c.superscriptBottomMaxWithSubscript = value(HB_OT_MATH_CONSTANT_SUPERSCRIPT_BOTTOM_MAX_WITH_SUBSCRIPT);
    c.spaceAfterScript = value(HB_OT_MATH_CONSTANT_SPACE_AFTER_SCRIPT);
    c.upperLimitGapMin = value(HB_OT_MATH_CONSTANT_UPPER_LIMIT_GAP_MIN);
    c.upperLimitBaselineRiseMin = value(HB_OT_MATH_CONSTANT_UPPER_LIMIT_BASELINE_RISE_MIN);
    c.lowerLimitGapMin = value(HB_OT_MATH_CONSTANT_LOWER_LIMIT_GAP_MIN);
    c.lowerLimitBaselineDropMin = value(HB_OT_MATH_CONSTANT_LOWER_LIMIT_BASELINE_DROP_MIN);
    c.stackTopShiftUp = value(HB_OT_MATH_CONSTANT_STACK_TOP_SHIFT_UP);
    c.stackTopDisplayStyleShiftUp = value(HB_OT_MATH_CONSTANT_STACK_TOP_DISPLAY_STYLE_SHIFT_UP);
    c.stackBottomShiftDown = value(HB_OT_MATH_CONSTANT_STACK_BOTTOM_SHIFT_DOWN);
    c.stackBottomDisplayStyleShiftDown = value(HB_OT_MATH_CONSTANT_STACK_BOTTOM_DISPLAY_STYLE_SHIFT_DOWN);
    c.stackGapMin = value(HB_OT_MATH_CONSTANT_STACK_GAP_MIN);
    c.stackDisplayStyleGapMin = value(HB_OT_MATH_CONSTANT_STACK_DISPLAY_STYLE_GAP_MIN);
    c.fractionNumeratorShiftUp = value(HB_OT_MATH_CONSTANT_FRACTION_NUMERATOR_SHIFT_UP);
    c.fractionNumeratorDisplayStyleShiftUp
        = value(HB_OT_MATH_CONSTANT_FRACTION_NUMERATOR_DISPLAY_STYLE_SHIFT_UP);
    c.fractionDenominatorShiftDown = value(HB_OT_MATH_CONSTANT_FRACTION_DENOMINATOR_SHIFT_DOWN);
    c.fractionDenominatorDisplayStyleShiftDown
        = value(HB_OT_MATH_CONSTANT_FRACTION_DENOMINATOR_DISPLAY_STYLE_SHIFT_DOWN);
    c.fractionNumeratorGapMin = value(HB_OT_MATH_CONSTANT_FRACTION_NUMERATOR_GAP_MIN);
    c.fractionNumDisplayStyleGapMin = value(HB_OT_MATH_CONSTANT_FRACTION_NUM_DISPLAY_STYLE_GAP_MIN);
    c.fractionRuleThickness = value(HB_OT_MATH_CONSTANT_FRACTION_RULE_THICKNESS);
    c.fractionDenominatorGapMin = value(HB_OT_MATH_CONSTANT_FRACTION_DENOMINATOR_GAP_MIN);
    c.fractionDenomDisplayStyleGapMin = value(HB_OT_MATH_CONSTANT_FRACTION_DENOM_DISPLAY_STYLE_GAP_MIN);
    c.overbarVerticalGap = value(HB_OT_MATH_CONSTANT_OVERBAR_VERTICAL_GAP);
    c.overbarRuleThickness = value(HB_OT_MATH_CONSTANT_OVERBAR_RULE_THICKNESS);
    c.overbarExtraAscender = value(HB_OT_MATH_CONSTANT_OVERBAR_EXTRA_ASCENDER);
    c.underbarVerticalGap = value(HB_OT_MATH_CONSTANT_UNDERBAR_VERTICAL_GAP);
    c.underbarRuleThickness = value(HB_OT_MATH_CONSTANT_UNDERBAR_RULE_THICKNESS);
    c.underbarExtraDescender = value(HB_OT_MATH_CONSTANT_UNDERBAR_EXTRA_DESCENDER);
    c.radicalVerticalGap = value(HB_OT_MATH_CONSTANT_RADICAL_VERTICAL_GAP);
    c.radicalDisplayStyleVerticalGap = value(HB_OT_MATH_CONSTANT_RADICAL_DISPLAY_STYLE_VERTICAL_GAP);
    c.radicalRuleThickness = value(HB_OT_MATH_CONSTANT_RADICAL_RULE_THICKNESS);
    c.radicalExtraAscender = value(HB_OT_MATH_CONSTANT_RADICAL_EXTRA_ASCENDER);
    c.radicalKernBeforeDegree = value(HB_OT_MATH_CONSTANT_RADICAL_KERN_BEFORE_DEGREE);
    c.radicalKernAfterDegree = value(HB_OT_MATH_CONSTANT_RADICAL_KERN_AFTER_DEGREE);
    c.radicalDegreeBottomRaise = percent(HB_OT_MATH_CONSTANT_RADICAL_DEGREE_BOTTOM_RAISE_PERCENT);
    // Taken from the ink height of the font's own x glyph rather than from the MATH table; without
    // that character, glyph 0 would be measured instead.
    c.xHeight = height(glyph(U'x'));
}

MathFont::~MathFont()
{
    // Released in the reverse order of creation, so each object goes before the one it was built
    // on.
    hb_font_destroy(m_font);
    hb_face_destroy(m_face);
    hb_blob_destroy(m_blob);
}

quint32 MathFont::glyph(char32_t codepoint) const
{
    hb_codepoint_t glyph = 0;
    // HarfBuzz returns false when the character has no mapping, and 0 is returned as the missing
    // glyph.
    if (!hb_font_get_nominal_glyph(m_font, codepoint, &glyph))
        return 0;
    return glyph;
}

qreal MathFont::advance(quint32 glyph) const
{
    return em(hb_font_get_glyph_h_advance(m_font, glyph));
}

qreal MathFont::height(quint32 glyph) const
{
    hb_glyph_extents_t extents {};
    hb_font_get_glyph_extents(m_font, glyph, &extents);
    return em(extents.y_bearing);
}

qreal MathFont::depth(quint32 glyph) const
{
    hb_glyph_extents_t extents {};
    hb_font_get_glyph_extents(m_font, glyph, &extents);
    // HarfBuzz extents have y upwards and a negative height, so y_bearing plus height is the ink's
    // bottom; at 1000 units per em, a bearing of 700 and a height of -900 put the bottom at -200,
    // a depth of 0.2 em.
    return -em(extents.y_bearing + extents.height);
}

qreal MathFont::italicCorrection(quint32 glyph) const
{
    return em(hb_ot_math_get_glyph_italics_correction(m_font, glyph));
}

qreal MathFont::topAccentAttachment(quint32 glyph) const
{
    return em(hb_ot_math_get_glyph_top_accent_attachment(m_font, glyph));
}

QList<MathGlyphVariant> MathFont::variants(quint32 glyph, bool horizontal) const
{
    // At most 32 variants are read; count comes back as the number filled in.
    hb_ot_math_glyph_variant_t buffer[32];
    unsigned count = 32;
    hb_ot_math_get_glyph_variants(
        m_font, glyph, horizontal ? HB_DIRECTION_LTR : HB_DIRECTION_BTT, 0, &count, buffer);
    QList<MathGlyphVariant> variants;
    variants.reserve(count + 1);
    // When the font lists no variants, or lists them without the glyph itself, the glyph is put
    // first at its natural size: its advance horizontally, its ink height plus depth vertically.
    if (count == 0 || buffer[0].glyph != glyph)
        variants.append({ glyph, horizontal ? advance(glyph) : height(glyph) + depth(glyph) });
    for (unsigned i = 0; i < count; ++i)
        variants.append({ buffer[i].glyph, em(buffer[i].advance) });
    return variants;
}

QList<MathGlyphPart> MathFont::assembly(quint32 glyph, bool horizontal) const
{
    // At most 16 parts are read.
    hb_ot_math_glyph_part_t buffer[16];
    unsigned count = 16;
    hb_position_t italic = 0;
    hb_ot_math_get_glyph_assembly(
        m_font, glyph, horizontal ? HB_DIRECTION_LTR : HB_DIRECTION_BTT, 0, &count, buffer, &italic);
    QList<MathGlyphPart> parts;
    for (unsigned i = 0; i < count; ++i) {
        parts.append(
            { buffer[i].glyph, em(buffer[i].start_connector_length), em(buffer[i].end_connector_length),
                em(buffer[i].full_advance), (buffer[i].flags & HB_OT_MATH_GLYPH_PART_FLAG_EXTENDER) != 0 });
    }
    return parts;
}

qreal MathFont::minConnectorOverlap(bool horizontal) const
{
    return em(hb_ot_math_get_min_connector_overlap(m_font, horizontal ? HB_DIRECTION_LTR : HB_DIRECTION_BTT));
}

QRawFont MathFont::rawFont(qreal pixelSize) const
{
    // Sizes are cached in steps of 1/64 px: 12.3 px becomes key 787 and a font of 12.296875 px, so
    // sizes that round to the same key share one QRawFont.
    const int key = qRound(pixelSize * 64);
    auto found = m_rawFonts.constFind(key);
    if (found != m_rawFonts.constEnd())
        return *found;
    QRawFont font = m_rawFont;
    font.setPixelSize(key / 64.0);
    m_rawFonts.insert(key, font);
    return font;
}
