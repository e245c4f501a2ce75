/*
 * Scans the source once into a flat token list that always ends in a single End token. Runs of
 * whitespace collapse into one Space token, % comments disappear, control words swallow the
 * whitespace after them, and every other character, a surrogate pair counted as one, becomes a
 * Character token with its codepoint.
 */
#include "MathLexer.h"

QString MathToken::source() const
{
    switch (kind) {
    case Kind::ControlSequence:
        return QLatin1Char('\\') + text;
    case Kind::Character:
        return text;
    case Kind::Space:
        return QStringLiteral(" ");
    case Kind::End:
        break;
    }
    // The End token shows as EOF in the parser's error messages.
    return QStringLiteral("EOF");
}

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

} // namespace

QList<MathToken> lexMath(const QString &source)
{
    QList<MathToken> tokens;
    const qsizetype length = source.size();
    qsizetype i = 0;
    while (i < length) {
        const QChar c = source.at(i);
        if (c.isSpace()) {
            while (i < length && source.at(i).isSpace())
                ++i;
            tokens.append({ MathToken::Kind::Space, QStringLiteral(" "), U' ' });
            continue;
        }
        if (c == QLatin1Char('%')) {
            while (i < length && source.at(i) != QLatin1Char('\n'))
                ++i;
            // Skips the newline as well, then the next line's leading blanks, so a comment with
            // the indentation after it leaves no Space token.
            ++i;
            while (i < length && (source.at(i) == QLatin1Char(' ') || source.at(i) == QLatin1Char('\t')))
                ++i;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            qsizetype end = i + 1;
            if (end < length && isAsciiLetter(source.at(end))) {
                while (end < length && isAsciiLetter(source.at(end)))
                    ++end;
                tokens.append({ MathToken::Kind::ControlSequence, source.mid(i + 1, end - i - 1), 0 });
                // Whitespace after a control word is dropped, so \alpha x yields no Space token
                // between the two.
                while (end < length && source.at(end).isSpace())
                    ++end;
                i = end;
                continue;
            }
            if (end >= length) {
                // A backslash at the very end gives a control sequence with an empty name, which
                // the parser reports.
                tokens.append({ MathToken::Kind::ControlSequence, QString(), 0 });
                i = end;
                continue;
            }
            qsizetype symbolEnd = end + 1;
            if (source.at(end).isHighSurrogate() && symbolEnd < length)
                ++symbolEnd;
            QString name = source.mid(end, symbolEnd - end);
            // Any whitespace after a backslash, a tab or newline included, gives the name " ", so
            // it acts like backslash-space.
            if (name.at(0).isSpace())
                name = QStringLiteral(" ");
            tokens.append({ MathToken::Kind::ControlSequence, name, 0 });
            i = symbolEnd;
            continue;
        }
        char32_t codepoint = c.unicode();
        qsizetype next = i + 1;
        // An unpaired surrogate stays a one-unit token whose codepoint is the surrogate's own
        // value.
        if (c.isHighSurrogate() && next < length && source.at(next).isLowSurrogate()) {
            codepoint = QChar::surrogateToUcs4(c, source.at(next));
            ++next;
        }
        tokens.append({ MathToken::Kind::Character, source.mid(i, next - i), codepoint });
        i = next;
    }
    tokens.append({ MathToken::Kind::End, QString(), 0 });
    return tokens;
}
