// A formula typeset in text (inline) style at 1 em, or the reason it could not be.
#pragma once

#include "MathBox.h"

#include <QFont>
#include <QString>

struct MathFormula
{
    bool ok = false;
    QString error;
    MathBoxPtr box;

    qreal width() const { return box ? box->width : 0; }
    qreal height() const { return box ? box->height : 0; }
    qreal depth() const { return box ? box->depth : 0; }

    // Parses and lays out `tex`; `textFont` draws \text and characters the math font lacks.
    // Results are kept, keyed by the source and the font.
    static MathFormula typeset(const QString &tex, const QFont &textFont);
};
