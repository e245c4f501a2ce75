// The symbol tables: control sequences that stand for one character, typed characters,
// large and named operators, delimiters and accents, and the math alphabets.
#pragma once

#include "MathNode.h"

#include <QString>

struct MathSymbol
{
    char32_t codepoint = 0;
    MathClass mathClass = MathClass::Ord;
};

struct MathOperatorInfo
{
    char32_t codepoint = 0; // 0 for an operator written as a word
    QString name;
    bool limits = false; // limits above and below in display style
};

struct MathAccentInfo
{
    char32_t codepoint = 0;
    bool stretchy = false;
    bool under = false;
};

namespace MathSymbols {
// The symbol a control sequence stands for (\alpha, \le), or nullptr.
const MathSymbol *command(const QString &name);
// The class of a character typed directly in a formula.
MathClass characterClass(char32_t codepoint);
// The character typed stands for in the math font ('-' is the minus sign U+2212).
char32_t mathCharacter(char32_t codepoint);
const MathOperatorInfo *largeOperator(const QString &name);
const MathOperatorInfo *namedOperator(const QString &name);
const MathAccentInfo *accent(const QString &name);
// The delimiter a token names after \left, \right, \middle or \big; false when it is none.
// `codepoint` becomes 0 for the empty delimiter ".".
bool delimiter(const QString &source, char32_t *codepoint);
// The character of the Mathematical Alphanumeric Symbols for a letter or digit in an alphabet.
char32_t styled(char32_t codepoint, MathVariant variant);
} // namespace MathSymbols
