// Splits a question or option text into plain runs and the formulas written between
// "\(" and "\)".
#pragma once

#include <QList>
#include <QString>

struct MathTextRun
{
    enum class Kind { Plain, Formula };

    Kind kind = Kind::Plain;
    // The plain text, or the formula's TeX source trimmed of surrounding white space.
    QString text;
    // For a formula, the whole match with both delimiters, shown when the formula cannot be typeset.
    QString source;
};

// The runs of `text` in order. Blank formulas are dropped; when nothing is left (an empty
// text, or only blank formulas) the result is the whole text as one plain run.
QList<MathTextRun> splitMathText(const QString &text);
