/*
 * Turns TeX tokens into a MathList by recursive descent: parse reads one expression,
 * parseExpression collects atoms until a closing token, parseAtom reads a base and its scripts,
 * parseGroup reads one token, and parseCommand dispatches a control sequence to its builder. The
 * methods share a cursor m_index into the lexed tokens, the letter variant m_variant that font
 * switches change and braces restore, and m_leftDepth counting open \left groups for \middle.
 * Every error goes through fail, which throws, so a bad formula aborts the whole parse. Optional
 * arguments and $...$ inside text are parsed by a separate parser over a slice of the tokens.
 */
#include "MathParser.h"

#include "MathStyle.h"
#include "MathSymbols.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// Commands that take arguments, which cannot stand alone as the argument of another command.
const QSet<QString> &argumentCommands()
{
    // Checked where such a command appears bare in place of an argument, so \overline\sqrt x and
    // x^\sqrt2 fail instead of taking the command with no arguments.
    static const QSet<QString> names = {
        QStringLiteral("frac"),
        QStringLiteral("dfrac"),
        QStringLiteral("tfrac"),
        QStringLiteral("cfrac"),
        QStringLiteral("binom"),
        QStringLiteral("dbinom"),
        QStringLiteral("tbinom"),
        QStringLiteral("sqrt"),
        QStringLiteral("text"),
        QStringLiteral("textrm"),
        QStringLiteral("textbf"),
        QStringLiteral("textit"),
        QStringLiteral("textnormal"),
        QStringLiteral("textsf"),
        QStringLiteral("texttt"),
        QStringLiteral("hbox"),
        QStringLiteral("textmd"),
        QStringLiteral("sout"),
        QStringLiteral("llap"),
        QStringLiteral("rlap"),
        QStringLiteral("clap"),
        QStringLiteral("mathllap"),
        QStringLiteral("mathrlap"),
        QStringLiteral("mathclap"),
        QStringLiteral("smash"),
        QStringLiteral("fbox"),
        QStringLiteral("colorbox"),
        QStringLiteral("href"),
        QStringLiteral("url"),
        QStringLiteral("mathrm"),
        QStringLiteral("mathbf"),
        QStringLiteral("mathit"),
        QStringLiteral("mathcal"),
        QStringLiteral("mathbb"),
        QStringLiteral("mathsf"),
        QStringLiteral("mathtt"),
        QStringLiteral("mathfrak"),
        QStringLiteral("mathscr"),
        QStringLiteral("boldsymbol"),
        QStringLiteral("bm"),
        QStringLiteral("mathnormal"),
        QStringLiteral("Bbb"),
        QStringLiteral("bold"),
        QStringLiteral("overline"),
        QStringLiteral("underline"),
        QStringLiteral("operatorname"),
        QStringLiteral("mathop"),
        QStringLiteral("textcolor"),
        QStringLiteral("boxed"),
        QStringLiteral("cancel"),
        QStringLiteral("bcancel"),
        QStringLiteral("xcancel"),
        QStringLiteral("overbrace"),
        QStringLiteral("underbrace"),
        QStringLiteral("overset"),
        QStringLiteral("underset"),
        QStringLiteral("stackrel"),
        QStringLiteral("phantom"),
        QStringLiteral("hphantom"),
        QStringLiteral("vphantom"),
        QStringLiteral("mathbin"),
        QStringLiteral("mathrel"),
        QStringLiteral("mathord"),
        QStringLiteral("mathopen"),
        QStringLiteral("mathclose"),
        QStringLiteral("mathpunct"),
        QStringLiteral("mathinner"),
        QStringLiteral("pmod"),
        QStringLiteral("pod"),
        QStringLiteral("mod"),
        QStringLiteral("hspace"),
        QStringLiteral("begin"),
        QStringLiteral("left"),
        QStringLiteral("xrightarrow"),
        QStringLiteral("xleftarrow"),
        QStringLiteral("xleftrightarrow"),
        QStringLiteral("xRightarrow"),
        QStringLiteral("xLeftarrow"),
        QStringLiteral("xLeftrightarrow"),
        QStringLiteral("xrightleftharpoons"),
        QStringLiteral("xmapsto"),
        QStringLiteral("color"),
        QStringLiteral("not"),
        QStringLiteral("substack"),
    };
    return names;
}

// Commands with arguments that may still stand unbraced as a script or as the argument of
// \sqrt and the class commands: fractions, fonts and text.
const QSet<QString> &allowedInArgument()
{
    // With these, \sqrt\frac12, \mathbin\mathrm x and x^\text a are accepted, while
    // \overline\frac12 still fails because \overline does not parse with inGroup.
    static const QSet<QString> names = {
        QStringLiteral("frac"),
        QStringLiteral("dfrac"),
        QStringLiteral("tfrac"),
        QStringLiteral("cfrac"),
        QStringLiteral("binom"),
        QStringLiteral("dbinom"),
        QStringLiteral("tbinom"),
        QStringLiteral("text"),
        QStringLiteral("textrm"),
        QStringLiteral("textbf"),
        QStringLiteral("textit"),
        QStringLiteral("textnormal"),
        QStringLiteral("textsf"),
        QStringLiteral("texttt"),
        QStringLiteral("textup"),
        QStringLiteral("mathrm"),
        QStringLiteral("mathbf"),
        QStringLiteral("mathit"),
        QStringLiteral("mathcal"),
        QStringLiteral("mathbb"),
        QStringLiteral("mathsf"),
        QStringLiteral("mathtt"),
        QStringLiteral("mathfrak"),
        QStringLiteral("mathscr"),
        QStringLiteral("boldsymbol"),
        QStringLiteral("bm"),
        QStringLiteral("mathnormal"),
        QStringLiteral("Bbb"),
        QStringLiteral("bold"),
        QStringLiteral("pmod"),
        QStringLiteral("mod"),
        QStringLiteral("pod"),
    };
    return names;
}

struct SpaceInfo
{
    qreal amount;
    bool mu;
};

const SpaceInfo *spaceCommand(const QString &name)
{
    // mu true means the amount is in mu, otherwise in em: \quad is 1 em and \, is 3 mu.
    static const QHash<QString, SpaceInfo> table = {
        { QStringLiteral(","), { 3, true } },
        { QStringLiteral("thinspace"), { 3, true } },
        { QStringLiteral(":"), { 4, true } },
        { QStringLiteral(">"), { 4, true } },
        { QStringLiteral("medspace"), { 4, true } },
        { QStringLiteral(";"), { 5, true } },
        { QStringLiteral("thickspace"), { 5, true } },
        { QStringLiteral("!"), { -3, true } },
        { QStringLiteral("negthinspace"), { -3, true } },
        { QStringLiteral("negmedspace"), { -4, true } },
        { QStringLiteral("negthickspace"), { -5, true } },
        { QStringLiteral("quad"), { 1, false } },
        { QStringLiteral("qquad"), { 2, false } },
        { QStringLiteral("enspace"), { 0.5, false } },
        { QStringLiteral(" "), { 0.3333, false } },
        { QStringLiteral("nobreakspace"), { 0.3333, false } },
        { QStringLiteral("space"), { 0.3333, false } },
    };
    const auto found = table.constFind(name);
    // Returns a pointer into the static table, valid for the program's lifetime, or null when the
    // name is not a spacing command.
    return found == table.constEnd() ? nullptr : &found.value();
}

const QHash<QString, MathVariant> &fontCommands()
{
    // These take an argument and the variant holds only inside it, unlike the switches below,
    // which change m_variant until the enclosing group closes.
    static const QHash<QString, MathVariant> table = {
        { QStringLiteral("mathrm"), MathVariant::Upright },
        { QStringLiteral("mathbf"), MathVariant::Bold },
        { QStringLiteral("bold"), MathVariant::Bold },
        { QStringLiteral("mathit"), MathVariant::Italic },
        { QStringLiteral("mathnormal"), MathVariant::Default },
        { QStringLiteral("boldsymbol"), MathVariant::BoldItalic },
        { QStringLiteral("bm"), MathVariant::BoldItalic },
        { QStringLiteral("mathcal"), MathVariant::Script },
        { QStringLiteral("mathscr"), MathVariant::Script },
        { QStringLiteral("mathbb"), MathVariant::DoubleStruck },
        { QStringLiteral("Bbb"), MathVariant::DoubleStruck },
        { QStringLiteral("mathfrak"), MathVariant::Fraktur },
        { QStringLiteral("mathsf"), MathVariant::SansSerif },
        { QStringLiteral("mathtt"), MathVariant::Monospace },
    };
    return table;
}

const QHash<QString, MathVariant> &fontSwitches()
{
    static const QHash<QString, MathVariant> table = {
        { QStringLiteral("rm"), MathVariant::Upright },
        { QStringLiteral("bf"), MathVariant::Bold },
        { QStringLiteral("it"), MathVariant::Italic },
        { QStringLiteral("cal"), MathVariant::Script },
        { QStringLiteral("sf"), MathVariant::SansSerif },
        { QStringLiteral("tt"), MathVariant::Monospace },
    };
    return table;
}

const QHash<QString, char32_t> &negations()
{
    // Keys are the token's source spelling, so control sequences carry their backslash; \not
    // followed by one of these becomes the listed relation character directly instead of a symbol
    // flagged as negated.
    static const QHash<QString, char32_t> table = {
        { QStringLiteral("="), 0x2260 },
        { QStringLiteral("<"), 0x226E },
        { QStringLiteral(">"), 0x226F },
        { QStringLiteral("\\in"), 0x2209 },
        { QStringLiteral("\\le"), 0x2270 },
        { QStringLiteral("\\leq"), 0x2270 },
        { QStringLiteral("\\ge"), 0x2271 },
        { QStringLiteral("\\geq"), 0x2271 },
        { QStringLiteral("\\equiv"), 0x2262 },
        { QStringLiteral("\\sim"), 0x2241 },
        { QStringLiteral("\\approx"), 0x2249 },
        { QStringLiteral("\\subset"), 0x2284 },
        { QStringLiteral("\\supset"), 0x2285 },
        { QStringLiteral("\\subseteq"), 0x2288 },
        { QStringLiteral("\\supseteq"), 0x2289 },
        { QStringLiteral("\\ni"), 0x220C },
        { QStringLiteral("\\cong"), 0x2247 },
        { QStringLiteral("\\parallel"), 0x2226 },
        { QStringLiteral("\\mid"), 0x2224 },
        { QStringLiteral("\\exists"), 0x2204 },
    };
    return table;
}

MathNodePtr makeNode(MathNode::Kind kind)
{
    auto node = std::make_shared<MathNode>();
    node->kind = kind;
    return node;
}

MathNodePtr spaceNode(qreal amount, bool mu, bool scriptable = false)
{
    MathNodePtr node = makeNode(MathNode::Kind::Space);
    node->amount = amount;
    node->mu = mu;
    // Only spaces marked scriptable may take a superscript or subscript in parseAtom.
    node->scriptable = scriptable;
    return node;
}

} // namespace

// The whole source is lexed up front; the token list always ends in an End token.
MathParser::MathParser(const QString &source) : m_tokens(lexMath(source)) { }

MathList MathParser::parse()
{
    MathList list = parseExpression(false);
    skipSpaces();
    // parseExpression stops without consuming at }, &, \right or \end, so such a token left here
    // is unmatched: a}b fails with Expected 'EOF', got '}'.
    if (peek().kind != MathToken::Kind::End)
        fail(QStringLiteral("Expected 'EOF', got '%1'").arg(peek().source()));
    return list;
}

MathToken MathParser::next()
{
    MathToken token = m_tokens.at(m_index);
    // The cursor never steps past End, so repeated peek and next calls at the end keep returning
    // it and every scanning loop that tests for End terminates.
    if (token.kind != MathToken::Kind::End)
        ++m_index;
    return token;
}

void MathParser::skipSpaces()
{
    while (peek().kind == MathToken::Kind::Space)
        ++m_index;
}

void MathParser::expect(char32_t character, const QString &context)
{
    // Spaces before the expected character are skipped; context, such as " after '\substack'", is
    // inserted into the message.
    skipSpaces();
    if (!peek().is(character)) {
        fail(QStringLiteral("Expected '%1'%2, got '%3'")
                 .arg(QString::fromUcs4(&character, 1), context, peek().source()));
    }
    next();
}

void MathParser::fail(const QString &message) const
{
    // Always throws, so a call to fail ends the method it is in; parseCommand relies on this to
    // finish without a return.
    throw MathParseError(message);
}

// Collects atoms until End, }, &, \right or \end, none of which it consumes, so each caller checks
// for its own closing token.
MathList MathParser::parseExpression(bool inArray)
{
    MathList list;
    qsizetype infixAt = -1;
    QString infix;
    while (true) {
        skipSpaces();
        const MathToken &token = peek();
        if (token.kind == MathToken::Kind::End || token.is(U'}') || token.is(U'&'))
            break;
        if (token.kind == MathToken::Kind::ControlSequence) {
            const QString name = token.text;
            if (name == QLatin1String("right") || name == QLatin1String("end"))
                break;
            if (name == QLatin1String("\\") || name == QLatin1String("cr")
                || name == QLatin1String("newline")) {
                // Inside an array a row break ends the cell so the row loop can see it; anywhere
                // else a line break is dropped.
                if (inArray)
                    break;
                next();
                continue;
            }
            if (name == QLatin1String("middle")) {
                // m_leftDepth is above zero only while parseLeftRight reads a body, so \middle
                // outside \left...\right is rejected.
                if (m_leftDepth == 0)
                    fail(QStringLiteral("\\middle without preceding \\left"));
                next();
                MathNodePtr middle = makeNode(MathNode::Kind::Middle);
                middle->left = parseDelimiter(QStringLiteral("\\middle"));
                list.push_back(middle);
                continue;
            }
            if (name == QLatin1String("over") || name == QLatin1String("choose")
                || name == QLatin1String("atop") || name == QLatin1String("brace")
                || name == QLatin1String("brack")) {
                if (infixAt >= 0)
                    fail(QStringLiteral("only one infix operator per group"));
                next();
                // Records where the numerator ends; everything after it becomes the denominator,
                // so {a+b \over c} gives upper a+b and lower c.
                infixAt = static_cast<qsizetype>(list.size());
                infix = name;
                continue;
            }
            static const QStringList styles = { QStringLiteral("displaystyle"), QStringLiteral("textstyle"),
                QStringLiteral("scriptstyle"), QStringLiteral("scriptscriptstyle") };
            if (styles.contains(name)) {
                next();
                MathNodePtr node = makeNode(MathNode::Kind::StyleChange);
                node->style = static_cast<int>(styles.indexOf(name));
                // The rest of the group becomes the style's body; that inner call stops at the
                // same closing token, so this loop ends too.
                node->body = parseExpression(inArray);
                list.push_back(node);
                break;
            }
            if (name == QLatin1String("color")) {
                next();
                MathNodePtr node = makeNode(MathNode::Kind::Color);
                node->color = parseColor(QStringLiteral("\\color"));
                // Like the style switches, \color covers everything up to the end of the enclosing
                // group; the colour is read as a braced raw argument.
                node->body = parseExpression(inArray);
                list.push_back(node);
                break;
            }
            if (fontSwitches().contains(name)) {
                next();
                // A switch makes no node: later symbols pick the variant up in symbolNode until a
                // brace, an argument or \right restores the saved value.
                m_variant = fontSwitches().value(name);
                continue;
            }
        }
        if (MathNodePtr atom = parseAtom())
            list.push_back(atom);
    }
    if (infixAt < 0)
        return list;
    MathNodePtr fraction = makeNode(MathNode::Kind::Fraction);
    fraction->upper.assign(list.begin(), list.begin() + infixAt);
    fraction->lower.assign(list.begin() + infixAt, list.end());
    // \over draws a bar; \atop, \choose, \brace and \brack do not, the last three adding
    // delimiters.
    fraction->hasBar = infix == QLatin1String("over");
    if (infix == QLatin1String("choose")) {
        fraction->left = U'(';
        fraction->right = U')';
    } else if (infix == QLatin1String("brace")) {
        fraction->left = U'{';
        fraction->right = U'}';
    } else if (infix == QLatin1String("brack")) {
        fraction->left = U'[';
        fraction->right = U']';
    }
    // The whole group collapses into one Fraction node, so nothing in it stays outside the
    // fraction.
    return { fraction };
}

MathNodePtr MathParser::parseAtom()
{
    skipSpaces();
    MathNodePtr base;
    const MathToken &first = peek();
    // A leading ^, _ or prime leaves base null, so ^2 on its own gives a Scripts node without a
    // base.
    if (!first.is(U'^') && !first.is(U'_') && !first.is(U'\'')) {
        base = parseGroup();
        if (!base)
            return nullptr;
    }
    MathList upper;
    MathList lower;
    bool hasUpper = false;
    bool hasLower = false;
    // Scripts may come in either order, each once, and \limits or \nolimits may appear among them,
    // as in \sum_i\limits^n.
    while (true) {
        skipSpaces();
        const MathToken &token = peek();
        if (token.isCommand(u"limits") || token.isCommand(u"nolimits")) {
            // A limit control after anything but an operator base fails, e.g. x^2\limits.
            if (!base || base->kind != MathNode::Kind::Operator)
                fail(QStringLiteral("Limit controls must follow a math operator"));
            // The last of several limit controls wins; limitsSet records that the choice was made
            // explicitly.
            base->limits = token.text == QLatin1String("limits");
            base->limitsSet = true;
            next();
            continue;
        }
        if (token.is(U'^')) {
            if (hasUpper)
                fail(QStringLiteral("Double superscript"));
            next();
            upper = parseScript(QStringLiteral("superscript"));
            hasUpper = true;
            continue;
        }
        if (token.is(U'_')) {
            if (hasLower)
                fail(QStringLiteral("Double subscript"));
            next();
            lower = parseScript(QStringLiteral("subscript"));
            hasLower = true;
            continue;
        }
        if (token.is(U'\'')) {
            if (hasUpper)
                fail(QStringLiteral("Double superscript"));
            while (peek().is(U'\'')) {
                next();
                // Each ' adds one Ord symbol to the superscript, so f'' gives two.
                upper.push_back(symbolNode(0x2032, MathClass::Ord));
            }
            hasUpper = true;
            // Only a ^ right after the primes, with no space, extends the same superscript: f'^2
            // works, while f' ^2 and f^2' fail as double superscripts.
            if (peek().is(U'^')) {
                next();
                const MathList more = parseScript(QStringLiteral("superscript"));
                upper.insert(upper.end(), more.begin(), more.end());
            }
            continue;
        }
        break;
    }
    if (!hasUpper && !hasLower)
        return base;
    // Scriptable spaces come only from ~, backslash-space and the kern and skip commands other
    // than \hspace, so \quad^2 fails here.
    if (base && base->kind == MathNode::Kind::Space && !base->scriptable)
        fail(QStringLiteral("A space cannot carry a superscript or subscript"));
    MathNodePtr scripts = makeNode(MathNode::Kind::Scripts);
    scripts->base = base;
    scripts->upper = upper;
    scripts->lower = lower;
    scripts->hasUpper = hasUpper;
    scripts->hasLower = hasLower;
    return scripts;
}

MathNodePtr MathParser::parseGroup()
{
    const MathToken token = next();
    if (token.kind == MathToken::Kind::ControlSequence)
        return parseCommand(token);
    if (token.is(U'{')) {
        // The variant is saved so a font switch inside the braces ends at the closing brace.
        const MathVariant saved = m_variant;
        MathNodePtr group = makeNode(MathNode::Kind::Group);
        group->body = parseExpression(false);
        expect(U'}', QString());
        m_variant = saved;
        return group;
    }
    if (token.is(U'~'))
        return spaceNode(0.3333, false, true);
    if (token.is(U'$') || token.is(U'#'))
        fail(QStringLiteral("Unexpected character: '%1'").arg(token.text));
    return characterNode(token);
}

MathNodePtr MathParser::symbolNode(char32_t codepoint, MathClass mathClass)
{
    MathNodePtr node = makeNode(MathNode::Kind::Symbol);
    node->codepoint = codepoint;
    node->mathClass = mathClass;
    node->variant = m_variant;
    return node;
}

MathNodePtr MathParser::characterNode(const MathToken &token)
{
    // MathSymbols maps the typed character to the font's math character and gives its spacing
    // class; symbolNode adds the current variant.
    return symbolNode(
        MathSymbols::mathCharacter(token.character), MathSymbols::characterClass(token.character));
}

MathNodePtr MathParser::parseCommand(const MathToken &token)
{
    const QString name = token.text;
    // The checks run in order, so a name found in the symbol table is never handled by any later
    // branch.
    if (const MathSymbol *symbol = MathSymbols::command(name))
        return symbolNode(symbol->codepoint, symbol->mathClass);
    if (const SpaceInfo *space = spaceCommand(name))
        return spaceNode(space->amount, space->mu, name == QLatin1String(" "));
    if (const MathOperatorInfo *op = MathSymbols::largeOperator(name)) {
        MathNodePtr node = makeNode(MathNode::Kind::Operator);
        node->mathClass = MathClass::Op;
        node->codepoint = op->codepoint;
        // A large operator is one character whose default limits come from MathSymbols; \limits or
        // \nolimits can change them in parseAtom.
        node->limits = op->limits;
        return node;
    }
    if (const MathOperatorInfo *op = MathSymbols::namedOperator(name)) {
        MathNodePtr node = makeNode(MathNode::Kind::Operator);
        node->mathClass = MathClass::Op;
        // A named operator keeps its name as text and takes its default limits from MathSymbols.
        node->text = op->name;
        node->limits = op->limits;
        return node;
    }
    if (fontCommands().contains(name)) {
        MathNodePtr group = makeNode(MathNode::Kind::Group);
        // Wrapped in a Group so the styled argument acts as one ordinary atom.
        group->body = parseArgumentWithVariant(name, fontCommands().value(name));
        return group;
    }
    if (const MathAccentInfo *accent = MathSymbols::accent(name)) {
        MathNodePtr node = makeNode(MathNode::Kind::Accent);
        node->codepoint = accent->codepoint;
        node->stretchy = accent->stretchy;
        node->under = accent->under;
        // The accent's character, whether it stretches and whether it sits below come from
        // MathSymbols; the argument is parsed as ordinary math.
        node->body = parseArgument(name);
        return node;
    }
    static const QStringList fractions
        = { QStringLiteral("frac"), QStringLiteral("dfrac"), QStringLiteral("tfrac"), QStringLiteral("cfrac"),
              QStringLiteral("binom"), QStringLiteral("dbinom"), QStringLiteral("tbinom") };
    if (fractions.contains(name))
        return parseFraction(name);
    static const QStringList texts = { QStringLiteral("text"), QStringLiteral("textrm"),
        QStringLiteral("hbox"), QStringLiteral("textmd"), QStringLiteral("textnormal"),
        QStringLiteral("textsf"), QStringLiteral("texttt"), QStringLiteral("textup") };
    // These read their argument in text mode with neither flag; \textbf and \textit below set one
    // flag each.
    if (texts.contains(name))
        return parseText(name, false, false);
    if (name == QLatin1String("textbf"))
        return parseText(name, true, false);
    if (name == QLatin1String("textit"))
        return parseText(name, false, true);
    if (name == QLatin1String("sqrt")) {
        MathNodePtr node = makeNode(MathNode::Kind::Radical);
        // The optional [index] is read first; the radicand parses with inGroup, so \sqrt\frac12 is
        // accepted.
        parseOptional(&node->upper);
        node->body = parseArgument(name, true);
        return node;
    }
    if (name == QLatin1String("left"))
        return parseLeftRight();
    if (name == QLatin1String("begin"))
        return parseEnvironment();
    if (name == QLatin1String("not"))
        return parseNegated();
    if (name == QLatin1String("nobreak") || name == QLatin1String("allowbreak")
        || name == QLatin1String("relax"))
        return spaceNode(0, false);
    if (name == QLatin1String("enskip"))
        return spaceNode(0.5, false);
    if (name == QLatin1String("mathstrut")) {
        MathNodePtr node = makeNode(MathNode::Kind::Phantom);
        // \mathstrut builds the same node as \vphantom{(} would.
        node->size = 2;
        node->body = { symbolNode(U'(', MathClass::Open) };
        return node;
    }
    static const QStringList laps
        = { QStringLiteral("llap"), QStringLiteral("rlap"), QStringLiteral("clap"), QStringLiteral("smash"),
              QStringLiteral("mathllap"), QStringLiteral("mathrlap"), QStringLiteral("mathclap") };
    if (laps.contains(name)) {
        MathNodePtr node = makeNode(MathNode::Kind::Overlap);
        // The index modulo 4 maps each math form onto its plain one: \mathllap gives 0 like \llap,
        // \mathclap gives 2 like \clap.
        node->size = static_cast<int>(laps.indexOf(name)) % 4;
        if (name == QLatin1String("smash")) {
            MathList ignored;
            // An optional [t] or [b] after \smash is consumed and parsed as math; its content is
            // not kept.
            parseOptional(&ignored);
        }
        node->body = parseArgument(name);
        return node;
    }
    if (name == QLatin1String("fbox") || name == QLatin1String("colorbox")) {
        MathNodePtr node = makeNode(MathNode::Kind::Boxed);
        if (name == QLatin1String("colorbox")) {
            node->color = parseColor(QStringLiteral("\\colorbox"));
            node->hasBar = false;
        }
        // The body is read in text mode, so \fbox{a^2} fails; \colorbox reads its colour first,
        // and hasBar false marks a background instead of a frame.
        node->body = { parseText(name, false, false) };
        return node;
    }
    if (name == QLatin1String("href")) {
        // The link target is read as raw text and dropped; only the second argument is shown.
        parseRawArgument(QStringLiteral("\\href"));
        MathNodePtr group = makeNode(MathNode::Kind::Group);
        group->body = parseArgument(name);
        return group;
    }
    if (name == QLatin1String("url")) {
        MathNodePtr text = makeNode(MathNode::Kind::Text);
        // The address is shown as text rebuilt from token sources, so a command inside it is
        // written out rather than run.
        text->text = parseRawArgument(QStringLiteral("\\url"));
        MathNodePtr group = makeNode(MathNode::Kind::Group);
        group->body = { text };
        return group;
    }
    if (name == QLatin1String("substack")) {
        MathNodePtr node = makeNode(MathNode::Kind::Array);
        node->text = QStringLiteral("subarray");
        node->columns = QStringLiteral("c");
        node->outerGap = false;
        expect(U'{', QStringLiteral(" after '\\substack'"));
        std::vector<MathList> row;
        while (true) {
            row.push_back(parseExpression(true));
            node->rows.push_back(row);
            row.clear();
            skipSpaces();
            if (peek().isCommand(u"\\")) {
                next();
                continue;
            }
            expect(U'}', QString());
            break;
        }
        return node;
    }
    static const QStringList bigs
        = { QStringLiteral("big"), QStringLiteral("Big"), QStringLiteral("bigg"), QStringLiteral("Bigg") };
    for (qsizetype size = 0; size < bigs.size(); ++size) {
        const QString &big = bigs.at(size);
        // Matches big, Big, bigg and Bigg with an optional l, r or m: biggl skips big as too long
        // and matches bigg with l, giving size 3; bigg skips big because g is no allowed suffix
        // and then matches bigg.
        if (!name.startsWith(big) || name.size() > big.size() + 1)
            continue;
        const QString suffix = name.mid(big.size());
        if (!suffix.isEmpty() && suffix != QLatin1String("l") && suffix != QLatin1String("r")
            && suffix != QLatin1String("m"))
            continue;
        if (suffix.isEmpty() && name != big)
            continue;
        MathNodePtr node = makeNode(MathNode::Kind::SizedDelimiter);
        node->size = static_cast<int>(size) + 1;
        node->left = parseDelimiter(QLatin1Char('\\') + name);
        // l opens, r closes, m makes a relation, and no suffix leaves an ordinary atom, as for
        // \Big(.
        node->mathClass = suffix == QLatin1String("l") ? MathClass::Open
            : suffix == QLatin1String("r")             ? MathClass::Close
            : suffix == QLatin1String("m")             ? MathClass::Rel
                                                       : MathClass::Ord;
        return node;
    }
    if (name == QLatin1String("overline") || name == QLatin1String("underline")
        || name == QLatin1String("underbar")) {
        MathNodePtr node = makeNode(MathNode::Kind::Overline);
        node->under = name != QLatin1String("overline");
        node->body = parseArgument(name);
        return node;
    }
    if (name == QLatin1String("operatorname") || name == QLatin1String("mathop")) {
        MathNodePtr node = makeNode(MathNode::Kind::Operator);
        node->mathClass = MathClass::Op;
        // \mathop takes limits by default and its body keeps the current variant, with inGroup
        // allowing a bare fraction; \operatorname sets its body upright and has limits only when
        // starred, as in \operatorname*{argmax}.
        node->limits = name == QLatin1String("mathop");
        if (peek().is(U'*')) {
            next();
            node->limits = true;
        }
        node->body = name == QLatin1String("mathop") ? parseArgument(name, true)
                                                     : parseArgumentWithVariant(name, MathVariant::Upright);
        return node;
    }
    if (name == QLatin1String("textcolor")) {
        MathNodePtr node = makeNode(MathNode::Kind::Color);
        node->color = parseColor(QStringLiteral("\\textcolor"));
        // Unlike \color, the colour covers only the argument.
        node->body = parseArgument(name);
        return node;
    }
    if (name == QLatin1String("boxed")) {
        MathNodePtr node = makeNode(MathNode::Kind::Boxed);
        node->body = parseArgument(name);
        return node;
    }
    if (name == QLatin1String("cancel") || name == QLatin1String("bcancel")
        || name == QLatin1String("xcancel") || name == QLatin1String("sout")) {
        MathNodePtr node = makeNode(MathNode::Kind::Cancel);
        static const QStringList cancels = { QStringLiteral("cancel"), QStringLiteral("bcancel"),
            QStringLiteral("xcancel"), QStringLiteral("sout") };
        // Sizes 1 to 4 follow the list order.
        node->size = static_cast<int>(cancels.indexOf(name)) + 1;
        node->body = parseArgument(name);
        return node;
    }
    if (name == QLatin1String("overbrace") || name == QLatin1String("underbrace")) {
        MathNodePtr node = makeNode(MathNode::Kind::Brace);
        node->under = name == QLatin1String("underbrace");
        node->body = parseArgument(name);
        return node;
    }
    if (name == QLatin1String("overset") || name == QLatin1String("underset")
        || name == QLatin1String("stackrel")) {
        MathNodePtr node = makeNode(MathNode::Kind::Stack);
        node->under = name == QLatin1String("underset");
        // The first argument is the one set over or under, the second the base.
        node->upper = parseArgument(name);
        node->body = parseArgument(name);
        node->mathClass = MathClass::Rel;
        if (name != QLatin1String("stackrel") && node->body.size() == 1
            && node->body.front()->kind == MathNode::Kind::Symbol)
            node->mathClass = node->body.front()->mathClass;
        else if (name != QLatin1String("stackrel"))
            node->mathClass = MathClass::Ord;
        return node;
    }
    static const QHash<QString, char32_t> arrows = {
        { QStringLiteral("xrightarrow"), 0x2192 },
        { QStringLiteral("xleftarrow"), 0x2190 },
        { QStringLiteral("xleftrightarrow"), 0x2194 },
        { QStringLiteral("xRightarrow"), 0x21D2 },
        { QStringLiteral("xLeftarrow"), 0x21D0 },
        { QStringLiteral("xLeftrightarrow"), 0x21D4 },
        { QStringLiteral("xrightleftharpoons"), 0x21CC },
        { QStringLiteral("xmapsto"), 0x21A6 },
        { QStringLiteral("xhookleftarrow"), 0x21A9 },
        { QStringLiteral("xhookrightarrow"), 0x21AA },
        { QStringLiteral("xrightharpoondown"), 0x21C1 },
        { QStringLiteral("xrightharpoonup"), 0x21C0 },
        { QStringLiteral("xleftharpoondown"), 0x21BD },
        { QStringLiteral("xleftharpoonup"), 0x21BC },
        { QStringLiteral("xleftrightharpoons"), 0x21CB },
        { QStringLiteral("xlongequal"), U'=' },
        { QStringLiteral("xtwoheadrightarrow"), 0x21A0 },
        { QStringLiteral("xtwoheadleftarrow"), 0x219E },
        { QStringLiteral("xtofrom"), 0x21C4 },
    };
    if (arrows.contains(name)) {
        MathNodePtr node = makeNode(MathNode::Kind::ArrowLabel);
        node->mathClass = MathClass::Rel;
        node->codepoint = arrows.value(name);
        // The optional [..] gives the lower label and the braced argument the upper one, as in
        // \xrightarrow[a]{b}.
        parseOptional(&node->lower);
        node->upper = parseArgument(name);
        return node;
    }
    if (name == QLatin1String("phantom") || name == QLatin1String("hphantom")
        || name == QLatin1String("vphantom")) {
        MathNodePtr node = makeNode(MathNode::Kind::Phantom);
        // Sizes 0, 1 and 2 stand for \phantom, \hphantom and \vphantom.
        node->size = name == QLatin1String("phantom") ? 0 : name == QLatin1String("hphantom") ? 1 : 2;
        node->body = parseArgument(name);
        return node;
    }
    static const QHash<QString, MathClass> classes = {
        { QStringLiteral("mathord"), MathClass::Ord },
        { QStringLiteral("mathbin"), MathClass::Bin },
        { QStringLiteral("mathrel"), MathClass::Rel },
        { QStringLiteral("mathopen"), MathClass::Open },
        { QStringLiteral("mathclose"), MathClass::Close },
        { QStringLiteral("mathpunct"), MathClass::Punct },
        { QStringLiteral("mathinner"), MathClass::Inner },
    };
    if (classes.contains(name)) {
        MathNodePtr node = makeNode(MathNode::Kind::Class);
        node->mathClass = classes.value(name);
        // The class commands parse with inGroup, so \mathbin\frac12 is accepted.
        node->body = parseArgument(name, true);
        return node;
    }
    // Spells a word as upright ordinary letters, used for the word in the modulo commands.
    const auto word = [this](const char *letters) {
        MathList list;
        for (const char *c = letters; *c; ++c) {
            MathNodePtr letter = symbolNode(static_cast<char32_t>(*c), MathClass::Ord);
            letter->variant = MathVariant::Upright;
            list.push_back(letter);
        }
        return list;
    };
    if (name == QLatin1String("bmod")) {
        MathNodePtr node = makeNode(MathNode::Kind::Class);
        node->mathClass = MathClass::Bin;
        // \bmod is the word as one binary-operator atom.
        node->body = word("mod");
        return node;
    }
    if (name == QLatin1String("pmod") || name == QLatin1String("pod") || name == QLatin1String("mod")) {
        MathNodePtr group = makeNode(MathNode::Kind::Group);
        const MathList argument = parseArgument(name);
        // \pmod{n} gives 8 mu, (, mod, 6 mu, n, ); \pod{n} drops the word and its space; \mod{n}
        // starts with 12 mu and has no parentheses.
        group->body.push_back(spaceNode(name == QLatin1String("mod") ? 12 : 8, true));
        if (name != QLatin1String("mod"))
            group->body.push_back(symbolNode(U'(', MathClass::Open));
        if (name != QLatin1String("pod")) {
            const MathList mod = word("mod");
            group->body.insert(group->body.end(), mod.begin(), mod.end());
            group->body.push_back(spaceNode(6, true));
        }
        group->body.insert(group->body.end(), argument.begin(), argument.end());
        if (name != QLatin1String("mod"))
            group->body.push_back(symbolNode(U')', MathClass::Close));
        return group;
    }
    if (name == QLatin1String("implies") || name == QLatin1String("impliedby")
        || name == QLatin1String("iff")) {
        MathNodePtr group = makeNode(MathNode::Kind::Group);
        const char32_t arrow = name == QLatin1String("implies") ? 0x27F9
            : name == QLatin1String("iff")                      ? 0x27FA
                                                                : 0x27F8;
        // The arrow gets 5 mu on each side and is wrapped in a relation-class node, so the spacing
        // around it is that of a relation.
        group->body = { spaceNode(5, true), symbolNode(arrow, MathClass::Rel), spaceNode(5, true) };
        MathNodePtr rel = makeNode(MathNode::Kind::Class);
        rel->mathClass = MathClass::Rel;
        rel->body = { group };
        return rel;
    }
    if (name == QLatin1String("hspace") || name == QLatin1String("kern") || name == QLatin1String("mkern")
        || name == QLatin1String("hskip") || name == QLatin1String("mskip")) {
        // The star of \hspace* is accepted and has no effect.
        if (name == QLatin1String("hspace") && peek().is(U'*'))
            next();
        QString text;
        skipSpaces();
        if (peek().is(U'{')) {
            text = parseRawArgument(name);
        } else {
            // Unbraced, the amount is read as signs, digits and dots up to the first other token,
            // then, after optional spaces, up to two characters as the unit: \kern-3mu gives -3mu
            // and \kern 2 pt gives 2pt.
            while (peek().kind == MathToken::Kind::Character
                && (peek().character == U'.' || peek().character == U'-' || peek().character == U'+'
                    || (peek().character >= U'0' && peek().character <= U'9')))
                text += next().text;
            skipSpaces();
            for (int i = 0; i < 2 && peek().kind == MathToken::Kind::Character; ++i)
                text += next().text;
        }
        bool mu = false;
        const qreal amount = parseDimension(text, &mu);
        // All of these except \hspace may carry scripts.
        return spaceNode(amount, mu, name != QLatin1String("hspace"));
    }
    // Reached when a limit control does not follow a base in parseAtom, e.g. at the start of a
    // group as in {\limits}.
    if (name == QLatin1String("limits") || name == QLatin1String("nolimits"))
        fail(QStringLiteral("Limit controls must follow a math operator"));
    // \right gets here only past parseExpression's stop check, e.g. as the token after \not.
    if (name == QLatin1String("right"))
        fail(QStringLiteral("\\right without matching \\left"));
    // An empty name comes from a backslash at the very end of the source.
    if (name.isEmpty())
        fail(QStringLiteral("Unexpected character: '\\' at end of input"));
    fail(QStringLiteral("Undefined control sequence: \\%1").arg(name));
}

MathList MathParser::parseArgument(const QString &command, bool inGroup)
{
    skipSpaces();
    const MathToken &token = peek();
    // A missing argument fails with the token found: \frac1} gives Expected group as argument to
    // '\frac', got '}'.
    if (token.kind == MathToken::Kind::End || token.is(U'}') || token.is(U'&') || token.is(U'^')
        || token.is(U'_') || token.isCommand(u"right") || token.isCommand(u"end")) {
        fail(QStringLiteral("Expected group as argument to '\\%1'%2")
                 .arg(command,
                     token.kind == MathToken::Kind::End ? QStringLiteral(" at end of input")
                                                        : QStringLiteral(", got '%1'").arg(token.source())));
    }
    // The braced form returns the contents as a list and restores the variant at the closing
    // brace; an unbraced argument is one group, so \frac12 has upper 1 and lower 2.
    if (token.is(U'{')) {
        next();
        const MathVariant saved = m_variant;
        MathList list = parseExpression(false);
        expect(U'}', QString());
        m_variant = saved;
        return list;
    }
    // Without inGroup, or for a command outside allowedInArgument, a bare argument-taking command
    // is rejected, e.g. \overline\sqrt x.
    if (token.kind == MathToken::Kind::ControlSequence && argumentCommands().contains(token.text)
        && !(inGroup && allowedInArgument().contains(token.text)))
        fail(QStringLiteral("Got function '\\%1' with no arguments as argument to '\\%2'")
                 .arg(token.text, command));
    return { parseGroup() };
}

MathList MathParser::parseScript(const QString &which)
{
    skipSpaces();
    const MathToken &token = peek();
    if (token.kind == MathToken::Kind::End || token.is(U'}') || token.is(U'&') || token.is(U'^')
        || token.is(U'_') || token.isCommand(u"right") || token.isCommand(u"end") || token.isCommand(u"\\")) {
        fail(QStringLiteral("Expected group after '%1'")
                 .arg(which == QLatin1String("superscript") ? QStringLiteral("^") : QStringLiteral("_")));
    }
    if (token.kind == MathToken::Kind::ControlSequence && argumentCommands().contains(token.text)
        && !allowedInArgument().contains(token.text))
        fail(QStringLiteral("Got function '\\%1' with no arguments as %2").arg(token.text, which));
    if (token.is(U'{')) {
        next();
        const MathVariant saved = m_variant;
        MathList list = parseExpression(false);
        expect(U'}', QString());
        m_variant = saved;
        return list;
    }
    return { parseGroup() };
}

MathList MathParser::parseArgumentWithVariant(const QString &command, MathVariant variant)
{
    const MathVariant saved = m_variant;
    // The variant also reaches nested braces, because parseArgument saves the variant it finds,
    // which here is the command's.
    m_variant = variant;
    MathList list = parseArgument(command);
    m_variant = saved;
    return list;
}

bool MathParser::parseOptional(MathList *result)
{
    skipSpaces();
    // Without a [ only spaces are consumed and false is returned.
    if (!peek().is(U'['))
        return false;
    next();
    int depth = 0;
    // Scans ahead for the first ] at brace depth zero, so \sqrt[{]}]{x} takes {]} as the index.
    qsizetype end = m_index;
    for (; end < m_tokens.size(); ++end) {
        const MathToken &token = m_tokens.at(end);
        if (token.kind == MathToken::Kind::End)
            fail(QStringLiteral("Expected ']', got 'EOF'"));
        if (token.is(U'{'))
            ++depth;
        else if (token.is(U'}'))
            --depth;
        else if (token.is(U']') && depth == 0)
            break;
    }
    // The slice is parsed by a separate parser that ends in its own End token and starts with the
    // current variant; its errors propagate, and the cursor then moves past the ].
    MathParser inner { QString() };
    inner.m_tokens = m_tokens.mid(m_index, end - m_index);
    inner.m_tokens.append(MathToken {});
    inner.m_variant = m_variant;
    *result = inner.parse();
    m_index = end + 1;
    return true;
}

QString MathParser::parseRawArgument(const QString &command)
{
    skipSpaces();
    if (!peek().is(U'{')) {
        fail(QStringLiteral("Expected group as argument to '%1'%2")
                 .arg(command,
                     peek().kind == MathToken::Kind::End ? QStringLiteral(" at end of input") : QString()));
    }
    next();
    QString text;
    int depth = 0;
    while (true) {
        // The text is rebuilt from each token's source up to the matching brace, keeping inner
        // braces; since the lexer collapses whitespace, \begin{ab  cd} reads as ab cd, and outer
        // spaces are trimmed.
        const MathToken token = next();
        if (token.kind == MathToken::Kind::End)
            fail(QStringLiteral("Expected '}', got 'EOF'"));
        if (token.is(U'}') && depth == 0)
            break;
        if (token.is(U'{'))
            ++depth;
        if (token.is(U'}'))
            --depth;
        text += token.source();
    }
    return text.trimmed();
}

qreal MathParser::parseDimension(const QString &text, bool *mu) const
{
    // Accepts an optional sign, a number such as 3, 3. or .5, and a two-letter lowercase unit,
    // with spaces allowed between them.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([-+]?)\\s*(\\d+\\.?\\d*|\\.\\d+)\\s*([a-z]{2})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        fail(QStringLiteral("Invalid size: '%1'").arg(text));
    qreal value = match.captured(2).toDouble();
    if (match.captured(1) == QLatin1String("-"))
        value = -value;
    const QString unit = match.captured(3);
    *mu = unit == QLatin1String("mu");
    static const QHash<QString, qreal> points = {
        { QStringLiteral("pt"), 1.0 },
        { QStringLiteral("mm"), 7227.0 / 2540 },
        { QStringLiteral("cm"), 7227.0 / 254 },
        { QStringLiteral("in"), 72.27 },
        { QStringLiteral("bp"), 803.0 / 800 },
        { QStringLiteral("pc"), 12.0 },
        { QStringLiteral("dd"), 1238.0 / 1157 },
        { QStringLiteral("cc"), 14856.0 / 1157 },
        { QStringLiteral("sp"), 1.0 / 65536 },
    };
    // mu amounts are returned unconverted with *mu set; em is returned as it is and ex as 0.431
    // em.
    if (*mu)
        return value;
    if (unit == QLatin1String("em"))
        return value;
    if (unit == QLatin1String("ex"))
        return value * 0.431;
    if (!points.contains(unit))
        fail(QStringLiteral("Invalid unit: '%1'").arg(unit));
    // Other units go to points and then to em at 10 pt per em: 3mm is about 8.54 pt, or 0.854 em;
    // an unknown unit such as xy fails.
    return value * points.value(unit) / 10.0;
}

char32_t MathParser::parseDelimiter(const QString &command)
{
    skipSpaces();
    const MathToken token = next();
    if (token.kind == MathToken::Kind::End)
        fail(QStringLiteral("Expected delimiter after '%1' at end of input").arg(command));
    // Control sequences are looked up with their backslash and characters by their text, e.g.
    // \langle or (.
    const QString source = token.kind == MathToken::Kind::ControlSequence ? token.source() : token.text;
    char32_t codepoint = 0;
    if (!MathSymbols::delimiter(source, &codepoint))
        fail(QStringLiteral("Invalid delimiter '%1' after '%2'").arg(source, command));
    return codepoint;
}

QColor MathParser::parseColor(const QString &command)
{
    const QString text = parseRawArgument(command);
    static const QRegularExpression pattern(QStringLiteral("^(#[a-fA-F0-9]{3}|#?[a-fA-F0-9]{6}|[a-zA-Z]+)$"));
    // Accepts # with 3 hex digits, 6 hex digits with or without #, or a name made of letters.
    if (!pattern.match(text).hasMatch())
        fail(QStringLiteral("Invalid color: '%1'").arg(text));
    static const QRegularExpression hex(QStringLiteral("^[a-fA-F0-9]{6}$"));
    // Six bare hex digits get a # so QColor reads them as hex; names go to QColor::fromString as
    // they are, and an unknown name gives an invalid colour.
    return QColor::fromString(hex.match(text).hasMatch() ? QLatin1Char('#') + text : text);
}

MathNodePtr MathParser::parseText(const QString &command, bool bold, bool italic)
{
    skipSpaces();
    MathNodePtr group = makeNode(MathNode::Kind::Group);
    const MathToken &token = peek();
    if (token.kind == MathToken::Kind::End || token.is(U'}') || token.is(U'&'))
        fail(QStringLiteral("Expected group as argument to '\\%1'%2")
                 .arg(command,
                     token.kind == MathToken::Kind::End ? QStringLiteral(" at end of input") : QString()));
    if (token.is(U'{')) {
        next();
        parseTextInto(&group->body, bold, italic);
        expect(U'}', QString());
        return group;
    }
    if (token.kind == MathToken::Kind::ControlSequence) {
        const qsizetype start = m_index;
        // An unbraced command reads just that one command in text mode, as in \text\textbf{a}.
        parseTextInto(&group->body, bold, italic);
        if (m_index == start)
            next();
        return group;
    }
    // Any other token is taken alone, so \text ab shows only a and leaves b as math.
    MathNodePtr text = makeNode(MathNode::Kind::Text);
    text->text = next().text;
    text->bold = bold;
    text->italic = italic;
    group->body.push_back(text);
    return group;
}

void MathParser::parseTextInto(MathList *list, bool bold, bool italic)
{
    QString buffer;
    const auto flush = [&] {
        if (buffer.isEmpty())
            return;
        MathNodePtr text = makeNode(MathNode::Kind::Text);
        text->text = buffer;
        text->bold = bold;
        text->italic = italic;
        list->push_back(text);
        buffer.clear();
    };
    // single is set when the caller passed an unbraced command: one token is read, and reaching
    // End is then no error.
    const bool single = peek().kind == MathToken::Kind::ControlSequence;
    while (true) {
        const MathToken &token = peek();
        if (token.kind == MathToken::Kind::End) {
            if (single)
                break;
            fail(QStringLiteral("Expected '}', got 'EOF'"));
        }
        if (token.is(U'}'))
            break;
        const MathToken current = next();
        if (current.kind == MathToken::Kind::Space) {
            // Each Space token adds one space; whitespace after a control word was already dropped
            // by the lexer.
            buffer += QLatin1Char(' ');
        } else if (current.kind == MathToken::Kind::Character) {
            if (current.is(U'{')) {
                flush();
                parseTextInto(list, bold, italic);
                expect(U'}', QString());
            } else if (current.is(U'$')) {
                flush();
                qsizetype end = m_index;
                // The math runs to the next $ token; without one the text fails with Expected '$',
                // got 'EOF'.
                while (end < m_tokens.size() && !m_tokens.at(end).is(U'$')
                    && m_tokens.at(end).kind != MathToken::Kind::End)
                    ++end;
                if (!m_tokens.at(end).is(U'$'))
                    fail(QStringLiteral("Expected '$', got 'EOF'"));
                // The math is parsed by a separate parser over the slice, which starts with the
                // default variant rather than the current one.
                MathParser inner { QString() };
                inner.m_tokens = m_tokens.mid(m_index, end - m_index);
                inner.m_tokens.append(MathToken {});
                MathNodePtr math = makeNode(MathNode::Kind::Group);
                math->body = inner.parse();
                list->push_back(math);
                m_index = end + 1;
            } else if (current.is(U'~')) {
                buffer += QChar(0xA0);
            } else if (current.is(U'^') || current.is(U'_') || current.is(U'&') || current.is(U'#')) {
                fail(QStringLiteral("Can't use function '%1' in text mode").arg(current.text));
            } else {
                buffer += current.text;
            }
        } else {
            const QString name = current.text;
            static const QString literal = QStringLiteral("%$#&_{} ");
            // Escaped characters enter the text as themselves; this check comes before
            // spaceCommand, so backslash-space in text is a plain space rather than a Space node.
            if (name.size() == 1 && literal.contains(name)) {
                buffer += name;
            } else if (const SpaceInfo *space = spaceCommand(name)) {
                flush();
                list->push_back(spaceNode(space->amount, space->mu));
            } else if (name == QLatin1String("textbf") || name == QLatin1String("textit")
                || name == QLatin1String("text") || name == QLatin1String("textrm")
                || name == QLatin1String("textnormal") || name == QLatin1String("hbox")
                || name == QLatin1String("textmd") || name == QLatin1String("textsf")
                || name == QLatin1String("texttt") || name == QLatin1String("textup")) {
                flush();
                // Nested text commands add bold or italic to what the outer one set, so
                // \textbf{\textit{a}} is bold italic.
                const bool nestedBold = bold || name == QLatin1String("textbf");
                const bool nestedItalic = italic || name == QLatin1String("textit");
                list->push_back(parseText(name, nestedBold, nestedItalic));
            } else if (name == QLatin1String("textdegree") || name == QLatin1String("degree")) {
                buffer += QChar(0xB0);
            } else if (name == QLatin1String("AA")) {
                buffer += QChar(0xC5);
            } else if (name == QLatin1String("textregistered")) {
                buffer += QChar(0xAE);
            } else if (name == QLatin1String("\\") || name == QLatin1String("newline")) {
                // A line break only closes the current run; nothing else is recorded for it.
                flush();
            } else if (name == QLatin1String("textbackslash")) {
                buffer += QLatin1Char('\\');
            } else if (name == QLatin1String("ldots") || name == QLatin1String("dots")
                || name == QLatin1String("textellipsis")) {
                buffer += QChar(0x2026);
            } else if (name == QLatin1String("textendash")) {
                buffer += QChar(0x2013);
            } else if (name == QLatin1String("textemdash")) {
                buffer += QChar(0x2014);
            } else if (argumentCommands().contains(name)) {
                fail(QStringLiteral("Can't use function '\\%1' in text mode").arg(name));
            } else {
                fail(QStringLiteral("Undefined control sequence: \\%1").arg(name));
            }
        }
        if (single)
            break;
    }
    // Whatever is left in the buffer becomes the last Text node.
    flush();
}

MathNodePtr MathParser::parseFraction(const QString &name)
{
    MathNodePtr node = makeNode(MathNode::Kind::Fraction);
    node->upper = parseArgument(name);
    node->lower = parseArgument(name);
    // The d forms and \cfrac force display style, the t forms text style, and \frac and \binom
    // keep the surrounding one.
    if (name.startsWith(QLatin1String("d")) || name == QLatin1String("cfrac"))
        node->style = MathStyle::Display;
    else if (name.startsWith(QLatin1String("t")))
        node->style = MathStyle::Text;
    if (name.endsWith(QLatin1String("binom"))) {
        // The binomial forms have no bar and are set in parentheses.
        node->hasBar = false;
        node->left = U'(';
        node->right = U')';
    }
    node->stretchy = name == QLatin1String("cfrac");
    return node;
}

MathNodePtr MathParser::parseLeftRight()
{
    MathNodePtr node = makeNode(MathNode::Kind::Delimited);
    node->left = parseDelimiter(QStringLiteral("\\left"));
    // Raising m_leftDepth lets \middle appear in the body; the variant is restored so a font
    // switch inside does not outlast \right.
    ++m_leftDepth;
    const MathVariant saved = m_variant;
    node->body = parseExpression(false);
    m_variant = saved;
    --m_leftDepth;
    skipSpaces();
    // The body may also stop at }, & or End, which is reported here: \left( x gives Expected
    // '\right', got 'EOF'.
    if (!peek().isCommand(u"right"))
        fail(QStringLiteral("Expected '\\right', got '%1'").arg(peek().source()));
    next();
    node->right = parseDelimiter(QStringLiteral("\\right"));
    return node;
}

MathNodePtr MathParser::parseEnvironment()
{
    const QString name = parseRawArgument(QStringLiteral("\\begin"));
    static const QStringList environments = {
        QStringLiteral("matrix"),
        QStringLiteral("pmatrix"),
        QStringLiteral("bmatrix"),
        QStringLiteral("Bmatrix"),
        QStringLiteral("vmatrix"),
        QStringLiteral("Vmatrix"),
        QStringLiteral("smallmatrix"),
        QStringLiteral("cases"),
        QStringLiteral("dcases"),
        QStringLiteral("rcases"),
        QStringLiteral("array"),
        QStringLiteral("darray"),
        QStringLiteral("aligned"),
        QStringLiteral("gathered"),
        QStringLiteral("alignedat"),
    };
    // Only a name containing matrix may carry a star, so pmatrix* is accepted and cases* is not.
    const bool starred = name.endsWith(QLatin1Char('*')) && name.contains(QLatin1String("matrix"));
    if (!environments.contains(starred ? name.chopped(1) : name) && name != QLatin1String("subarray"))
        fail(QStringLiteral("No such environment: %1").arg(name));
    MathNodePtr node = makeNode(MathNode::Kind::Array);
    node->text = name;
    node->columnGap = 1.0;
    node->outerGap = false;
    const QString base = starred ? name.chopped(1) : name;
    if (starred) {
        skipSpaces();
        QString alignment = QStringLiteral("c");
        if (peek().is(U'[')) {
            next();
            // The optional alignment is one token repeated for 64 columns, as in
            // \begin{pmatrix*}[r].
            alignment = next().text;
            expect(U']', QString());
        }
        node->columns = alignment.repeated(64);
    }
    if (name == QLatin1String("array") || name == QLatin1String("darray")
        || name == QLatin1String("subarray")) {
        const QString columnLayout = parseRawArgument(QStringLiteral("\\begin{%1}").arg(name));
        // l, c and r add columns; | records a vertical rule before the next column's index, and :
        // and spaces are skipped, so c|cc gives columns ccc and a rule before column 1.
        for (const QChar c : columnLayout) {
            if (c == QLatin1Char('l') || c == QLatin1Char('c') || c == QLatin1Char('r'))
                node->columns += c;
            else if (c == QLatin1Char('|'))
                node->separators.push_back(static_cast<int>(node->columns.size()));
            else if (c != QLatin1Char(':') && !c.isSpace())
                fail(QStringLiteral("Unknown column alignment: %1").arg(c));
        }
        // Among these, outerGap is cleared only for subarray.
        node->outerGap = name != QLatin1String("subarray");
    } else if (name == QLatin1String("alignedat")) {
        // The column count of alignedat is read only to consume it.
        parseRawArgument(QStringLiteral("\\begin{alignedat}"));
    }
    if (name == QLatin1String("cases") || name == QLatin1String("dcases")) {
        node->left = U'{';
        node->columns = QStringLiteral("ll");
    } else if (name == QLatin1String("rcases")) {
        node->right = U'}';
        node->columns = QStringLiteral("ll");
    } else if (base == QLatin1String("pmatrix")) {
        node->left = U'(';
        node->right = U')';
    } else if (base == QLatin1String("bmatrix")) {
        node->left = U'[';
        node->right = U']';
    } else if (base == QLatin1String("Bmatrix")) {
        node->left = U'{';
        node->right = U'}';
    } else if (base == QLatin1String("vmatrix")) {
        node->left = U'|';
        node->right = U'|';
    } else if (base == QLatin1String("Vmatrix")) {
        node->left = 0x2016;
        node->right = 0x2016;
    } else if (name.startsWith(QLatin1String("align"))) {
        // The aligned forms alternate right- and left-aligned columns with no column gap.
        node->columns = QStringLiteral("rlrlrlrl");
        node->columnGap = 0;
    } else if (name == QLatin1String("gathered")) {
        node->columns = QStringLiteral("c");
    }
    // smallmatrix is set in script style; dcases, darray and the aligned and gathered forms in
    // display style; the rest keep the surrounding style.
    if (name == QLatin1String("smallmatrix"))
        node->style = MathStyle::Script;
    else if (name == QLatin1String("dcases") || name == QLatin1String("darray")
        || name.startsWith(QLatin1String("align")) || name == QLatin1String("gathered"))
        node->style = MathStyle::Display;
    std::vector<MathList> row;
    while (true) {
        skipSpaces();
        while (row.empty() && (peek().isCommand(u"hline") || peek().isCommand(u"hdashline"))) {
            next();
            skipSpaces();
            node->lines.push_back(static_cast<int>(node->rows.size()));
        }
        MathList cell = parseExpression(true);
        row.push_back(cell);
        skipSpaces();
        const MathToken &token = peek();
        if (token.is(U'&')) {
            next();
            continue;
        }
        if (token.isCommand(u"\\") || token.isCommand(u"cr")) {
            next();
            if (peek().is(U'['))
                parseRawArgument(QString());
            node->rows.push_back(row);
            row.clear();
            continue;
        }
        if (token.isCommand(u"end")) {
            next();
            const QString end = parseRawArgument(QStringLiteral("\\end"));
            // \end must name the same environment, so \begin{matrix}...\end{pmatrix} fails with a
            // mismatch.
            if (end != name)
                fail(QStringLiteral("Mismatch: \\begin{%1} matched by \\end{%2}").arg(name, end));
            break;
        }
        // Any other stop of the cell, such as } or \right, ends the environment with an error.
        fail(QStringLiteral("Expected & or \\\\ or \\cr or \\end, got '%1'").arg(token.source()));
    }
    // The last row is kept unless it is a single empty cell, as after a trailing \\, but there is
    // always at least one row: \begin{matrix}\end{matrix} gives one row with one empty cell.
    if (!(row.size() == 1 && row.front().empty()) || node->rows.empty())
        node->rows.push_back(row);
    return node;
}

MathNodePtr MathParser::parseNegated()
{
    skipSpaces();
    const MathToken token = next();
    if (token.kind == MathToken::Kind::End)
        fail(QStringLiteral("Expected group after '\\not' at end of input"));
    const QString source = token.kind == MathToken::Kind::ControlSequence ? token.source() : token.text;
    // The direct table comes first, so \not= becomes one relation character instead of a flagged
    // =.
    if (negations().contains(source))
        return symbolNode(negations().value(source), MathClass::Rel);
    // Otherwise the next token is parsed as a command, which may read further arguments, or as a
    // character.
    MathNodePtr node
        = token.kind == MathToken::Kind::ControlSequence ? parseCommand(token) : characterNode(token);
    if (node->kind == MathNode::Kind::Symbol) {
        // A symbol keeps its own class and only gains the negated flag.
        node->negated = true;
        return node;
    }
    // Anything else is wrapped in a relation-class node, without the negated flag.
    MathNodePtr rel = makeNode(MathNode::Kind::Class);
    rel->mathClass = MathClass::Rel;
    rel->body = { node };
    return rel;
}
