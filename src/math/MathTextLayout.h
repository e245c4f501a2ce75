// Lays out a question or option text with inline formulas as one wrapping paragraph.
// Layouts are kept, keyed by the text, the font, the width and the line height.
#pragma once

#include "MathParagraph.h"

#include <memory>

namespace MathTextLayout {
// `width` <= 0 lays the text out on lines broken only where the text breaks them.
// `lineHeight` scales the height of every line.
std::shared_ptr<const MathParagraph> layout(
    const QString &text, const QFont &font, qreal width, qreal lineHeight = 1.0);
} // namespace MathTextLayout
