// Splits TeX source into tokens: control sequences, single characters and spaces.
// A "%" starts a comment that runs to the end of the line.
#pragma once

#include <QList>
#include <QString>

struct MathToken
{
    enum class Kind { ControlSequence, Character, Space, End };

    Kind kind = Kind::End;
    // The control sequence's name without the backslash ("frac", ","), or the character.
    QString text;
    char32_t character = 0;

    bool is(char32_t c) const { return kind == Kind::Character && character == c; }
    bool isCommand(QStringView name) const { return kind == Kind::ControlSequence && text == name; }
    // How the token is written in the source, for error messages.
    QString source() const;
};

QList<MathToken> lexMath(const QString &source);
