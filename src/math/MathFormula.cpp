/*
 * Parses and typesets TeX into a box and keeps each result in a process-wide cache keyed by the
 * text font's key and the source; parse failures are cached too, with ok false and the message.
 */
#include "MathFormula.h"

#include "Logging.h"
#include "MathParser.h"
#include "MathTypesetter.h"

#include <QHash>

namespace {

constexpr qsizetype cacheLimit = 4000;

} // namespace

MathFormula MathFormula::typeset(const QString &tex, const QFont &textFont)
{
    static QHash<QString, MathFormula> cache;
    // The separator keeps the font key and the source from running into each other.
    const QString key = textFont.key() + QChar(0x1F) + tex;
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return found.value();

    MathFormula formula;
    try {
        const MathList list = MathParser(tex).parse();
        formula.box = MathTypesetter(textFont).typeset(list, MathStyle(MathStyle::Text));
        formula.ok = true;
    } catch (const MathParseError &error) {
        formula.error = error.message();
        qCDebug(lcMath) << "Formula not typeset:" << tex << error.message();
    }
    // When full, the cache is emptied entirely rather than trimmed.
    if (cache.size() >= cacheLimit)
        cache.clear();
    cache.insert(key, formula);
    return formula;
}
