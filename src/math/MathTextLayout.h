// Lays out a question or option text with inline formulas as one wrapping paragraph.
// Layouts are kept, keyed by the text, the font, the width and the line height.
#pragma once

#include "MathParagraph.h"

#include <memory>

// The displayed text of a question or option text: plain runs in `font` and formulas typeset
// at its size, one paragraph wrapping at `width`. `width` <= 0 breaks lines only where the
// text does. `lineHeight` scales the height of every line.
std::shared_ptr<const MathParagraph> buildMathText(
    const QString &text, const QFont &font, qreal width, qreal lineHeight = 1.0);
