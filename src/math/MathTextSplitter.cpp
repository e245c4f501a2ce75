/*
 * Splits text at \( ... \) pairs with a lazy pattern that also spans newlines, so each formula
 * ends at the first closing delimiter after its opening one. Text between matches becomes plain
 * runs.
 */
#include "MathTextSplitter.h"

#include <QRegularExpression>

QList<MathTextRun> splitMathText(const QString &text)
{
    static const QRegularExpression formula(
        QStringLiteral("\\\\\\((.*?)\\\\\\)"), QRegularExpression::DotMatchesEverythingOption);
    QList<MathTextRun> runs;
    qsizetype position = 0;
    QRegularExpressionMatchIterator matches = formula.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedStart() > position)
            runs.append({ MathTextRun::Kind::Plain, text.mid(position, match.capturedStart() - position),
                QString() });
        const QString tex = match.captured(1).trimmed();
        if (!tex.isEmpty())
            runs.append({ MathTextRun::Kind::Formula, tex, match.captured(0) });
        // Moving past the whole match drops a blank formula's delimiters, so its neighbours stay
        // separate plain runs.
        position = match.capturedEnd();
    }
    if (position < text.size())
        runs.append({ MathTextRun::Kind::Plain, text.mid(position), QString() });
    if (runs.isEmpty())
        runs.append({ MathTextRun::Kind::Plain, text, QString() });
    return runs;
}
