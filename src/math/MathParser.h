// Turns TeX math source into a math list. Rejects what TeX would reject: undefined
// control sequences, unbalanced braces, missing arguments, double scripts, a \left
// without \right, unknown or mismatched environments and a stray "&".
#pragma once

#include "Error.h"
#include "MathLexer.h"
#include "MathNode.h"

class MathParseError : public KestrovaError
{
public:
    using KestrovaError::KestrovaError;
};

class MathParser
{
public:
    explicit MathParser(const QString &source);

    // Throws MathParseError.
    MathList parse();

private:
    const MathToken &peek() const { return m_tokens.at(m_index); }
    MathToken next();
    void skipSpaces();
    void expect(char32_t character, const QString &context);
    [[noreturn]] void fail(const QString &message) const;

    MathList parseExpression(bool inArray);
    MathNodePtr parseAtom();
    MathNodePtr parseGroup();
    MathNodePtr parseCommand(const MathToken &token);
    MathNodePtr symbolNode(char32_t codepoint, MathClass mathClass);
    MathNodePtr characterNode(const MathToken &token);

    // `inGroup`: the argument is parsed in place, where fractions, fonts and text may stand
    // unbraced (\sqrt\frac12); otherwise an unbraced command with arguments is an error.
    MathList parseArgument(const QString &command, bool inGroup = false);
    MathList parseScript(const QString &which);
    MathList parseArgumentWithVariant(const QString &command, MathVariant variant);
    bool parseOptional(MathList *result);
    QString parseRawArgument(const QString &command);
    qreal parseDimension(const QString &text, bool *mu) const;
    char32_t parseDelimiter(const QString &command);
    QColor parseColor(const QString &command);

    MathNodePtr parseText(const QString &command, bool bold, bool italic);
    void parseTextInto(MathList *list, bool bold, bool italic);
    MathNodePtr parseFraction(const QString &name);
    MathNodePtr parseLeftRight();
    MathNodePtr parseEnvironment();
    MathNodePtr parseNegated();

    QList<MathToken> m_tokens;
    qsizetype m_index = 0;
    MathVariant m_variant = MathVariant::Default;
    int m_leftDepth = 0;
};
