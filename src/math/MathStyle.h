// TeX's eight math styles: display, text, script and scriptscript, each normal or cramped.
#pragma once

#include <QtGlobal>

class MathStyle
{
public:
    enum Level { Display = 0, Text = 1, Script = 2, ScriptScript = 3 };

    constexpr MathStyle(Level level = Text, bool cramped = false) : m_level(level), m_cramped(cramped) { }

    Level level() const { return m_level; }
    bool isCramped() const { return m_cramped; }
    bool isDisplay() const { return m_level == Display; }
    // Script and scriptscript styles, where TeX leaves out the conditional spaces.
    bool isScript() const { return m_level >= Script; }

    MathStyle superscript() const;
    MathStyle subscript() const { return MathStyle(superscript().m_level, true); }
    MathStyle numerator() const;
    MathStyle denominator() const { return MathStyle(numerator().m_level, true); }
    MathStyle cramped() const { return MathStyle(m_level, true); }

    // Font size of the style relative to the text size.
    qreal scale() const;

private:
    Level m_level;
    bool m_cramped;
};
