// The math list: what the parser makes of a formula and the typesetter lays out.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

// TeX's classes of atoms, which decide the spacing between them.
enum class MathClass { Ord, Op, Bin, Rel, Open, Close, Punct, Inner };

// The alphabet a letter or digit is drawn in.
enum class MathVariant {
    Default, // letters italic, digits and everything else upright
    Upright,
    Bold,
    Italic,
    BoldItalic,
    Script,
    DoubleStruck,
    Fraktur,
    SansSerif,
    Monospace,
};

struct MathNode;
using MathNodePtr = std::shared_ptr<MathNode>;
using MathList = std::vector<MathNodePtr>;

struct MathNode
{
    enum class Kind {
        Symbol, // one character of the math font; `codepoint`, `mathClass`, `variant`, `negated`
        Text, // `text` in the paragraph's font, with `bold`/`italic` when asked for
        Group, // `body` as one ordinary atom (a braced group)
        Scripts, // `base` with `upper` (superscript) and `lower` (subscript)
        Fraction, // `upper` over `lower`; `hasBar`, delimiters `left`/`right`, `style`, `stretchy` (\cfrac)
        Radical, // square root of `body`, with the index `upper`
        Delimited, // \left `left` `body` \right `right`
        Middle, // a \middle delimiter inside `body` of Delimited
        SizedDelimiter, // \big and friends: `left` at size `size` (1 to 4)
        Accent, // `codepoint` above (below when `under`) `body`; `stretchy` for wide accents
        Overline, // a rule above (or below, when `under`) `body`
        Operator, // a large operator or a named one (`text`); `limits`
        Space, // `amount` em (or mu when `mu`)
        StyleChange, // switches the rest of the list to `style`
        Color, // `body` in `color`
        Array, // rows of cells; `columns` alignment letters, `left`/`right` delimiters
        Phantom, // `body` kept for its size only
        Boxed, // `body` in a frame, or on a background of `color` when `hasBar` is false (\colorbox)
        Cancel, // `body` struck through (`size`: 1 \cancel, 2 \bcancel, 3 \xcancel, 4 \sout)
        Overlap, // `body` lending only part of its size (`size`: 0 \llap, 1 \rlap, 2 \clap, 3 \smash)
        Brace, // a horizontal brace over (or under, when `under`) `body`
        Stack, // `upper` set over (or under, when `under`) `body` in script style, `mathClass`
        ArrowLabel, // an extensible arrow `codepoint` with `upper` and `lower` labels
        Class, // `body` as an atom of class `mathClass` (\mathbin and friends)
    };

    Kind kind = Kind::Symbol;
    MathClass mathClass = MathClass::Ord;
    MathVariant variant = MathVariant::Default;
    char32_t codepoint = 0;
    QString text;
    MathList body;
    MathList upper;
    MathList lower;
    MathNodePtr base;
    char32_t left = 0;
    char32_t right = 0;
    int size = 0;
    int style = -1; // a MathStyle::Level, or -1 for the surrounding style
    qreal amount = 0;
    bool mu = false;
    bool hasBar = true;
    bool stretchy = false;
    bool under = false;
    bool limits = false;
    bool limitsSet = false;
    bool bold = false;
    bool italic = false;
    bool hasUpper = false; // Scripts: a superscript was given, perhaps empty
    bool hasLower = false;
    bool negated = false; // a symbol with a slash through it (\not)
    bool scriptable = false; // Space: may carry scripts (~, "\ ", \kern), as TeX allows
    QColor color;
    std::vector<std::vector<MathList>> rows;
    QString columns;
    std::vector<int> lines; // Array: rows before which a horizontal rule is drawn (\hline)
    std::vector<int> separators; // Array: columns before which a vertical rule is drawn
    qreal columnGap = 0;
    bool outerGap = true;
};
