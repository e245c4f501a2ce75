/*
 * Steps a style down for superscripts and numerators, keeping its cramped flag, and looks up each
 * level's font scale in the shared math font's constants.
 */
#include "MathStyle.h"

#include "MathFont.h"

MathStyle MathStyle::superscript() const
{
    switch (m_level) {
    case Display:
    case Text:
        return MathStyle(Script, m_cramped);
    case Script:
    case ScriptScript:
        break;
    }
    // Script and scriptscript both fall to scriptscript, so repeated nesting stops at the smallest
    // level.
    return MathStyle(ScriptScript, m_cramped);
}

MathStyle MathStyle::numerator() const
{
    switch (m_level) {
    case Display:
        return MathStyle(Text, m_cramped);
    case Text:
        return MathStyle(Script, m_cramped);
    case Script:
    case ScriptScript:
        break;
    }
    return MathStyle(ScriptScript, m_cramped);
}

qreal MathStyle::scale() const
{
    const MathConstants &constants = MathFont::instance().constants();
    switch (m_level) {
    case Script:
        return constants.scriptScale;
    case ScriptScript:
        return constants.scriptScriptScale;
    case Display:
    case Text:
        break;
    }
    return 1.0;
}
