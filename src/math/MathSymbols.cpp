/*
 * Holds the lookup tables that map command names, typed characters, large operators, named
 * operators, accents and delimiters to codepoints and math classes, plus the arithmetic that moves
 * letters and digits into styled alphanumeric ranges. Each table is a function-local static built
 * on first use and only read after that. Lookups return pointers into these tables, or nullptr
 * when the name is absent, so a returned pointer stays valid for the rest of the program. The
 * character-class table is copied from the command table, so building it builds that one first.
 * For most variants styled() uses no table: it adds the character's offset within its alphabet to
 * a base codepoint, checking a small exception table first for script, double-struck and fraktur.
 */
#include "MathSymbols.h"

#include <QHash>

namespace {

using C = MathClass;

// Built once by the lambda below, on the first call; every later call returns the same table. A
// name added twice keeps its later entry, because QHash::insert replaces the value.
const QHash<QString, MathSymbol> &commandTable()
{
    static const QHash<QString, MathSymbol> table = [] {
        QHash<QString, MathSymbol> t;
        // Names are stored without the leading backslash, so \alpha is looked up as alpha and \{
        // as {.
        const auto add = [&t](const char *name, char32_t codepoint, MathClass mathClass) {
            t.insert(QLatin1String(name), { codepoint, mathClass });
        };
        // Greek
        const char *lower[] = { "alpha", "beta", "gamma", "delta", "varepsilon", "zeta", "eta", "theta",
            "iota", "kappa", "lambda", "mu", "nu", "xi", "omicron", "pi", "rho", "varsigma", "sigma", "tau",
            "upsilon", "varphi", "chi", "psi", "omega" };
        // The 25 names take consecutive codepoints from 0x3B1 in array order, so index 17,
        // varsigma, gets 0x3C2 and sigma gets 0x3C3. Adding or moving a name shifts every later
        // one, and the loop bound must match the array length.
        for (int i = 0; i < 25; ++i)
            add(lower[i], 0x3B1 + static_cast<char32_t>(i), C::Ord);
        // epsilon and phi get codepoints outside that run, while varepsilon and varphi took the
        // run's values above.
        add("epsilon", 0x3F5, C::Ord);
        add("vartheta", 0x3D1, C::Ord);
        add("varkappa", 0x3F0, C::Ord);
        add("phi", 0x3D5, C::Ord);
        add("varrho", 0x3F1, C::Ord);
        add("varpi", 0x3D6, C::Ord);
        add("digamma", 0x3DD, C::Ord);
        // Capitals are added singly; any not listed here, such as Alpha, has no entry, and
        // command() returns nullptr for it.
        add("Gamma", 0x393, C::Ord);
        add("Delta", 0x394, C::Ord);
        add("Theta", 0x398, C::Ord);
        add("Lambda", 0x39B, C::Ord);
        add("Xi", 0x39E, C::Ord);
        add("Pi", 0x3A0, C::Ord);
        add("Sigma", 0x3A3, C::Ord);
        add("Upsilon", 0x3A5, C::Ord);
        add("Phi", 0x3A6, C::Ord);
        add("Psi", 0x3A8, C::Ord);
        add("Omega", 0x3A9, C::Ord);
        // binary operators
        add("pm", 0xB1, C::Bin);
        add("mp", 0x2213, C::Bin);
        add("times", 0xD7, C::Bin);
        add("div", 0xF7, C::Bin);
        add("cdot", 0x22C5, C::Bin);
        add("ast", 0x2217, C::Bin);
        add("star", 0x22C6, C::Bin);
        add("circ", 0x2218, C::Bin);
        add("bullet", 0x2219, C::Bin);
        add("oplus", 0x2295, C::Bin);
        add("ominus", 0x2296, C::Bin);
        add("otimes", 0x2297, C::Bin);
        add("oslash", 0x2298, C::Bin);
        add("odot", 0x2299, C::Bin);
        add("cup", 0x222A, C::Bin);
        add("cap", 0x2229, C::Bin);
        add("setminus", 0x2216, C::Bin);
        add("wedge", 0x2227, C::Bin);
        // land and lor are second names for wedge and vee with the same codepoint and class;
        // several later entries pair up the same way.
        add("land", 0x2227, C::Bin);
        add("vee", 0x2228, C::Bin);
        add("lor", 0x2228, C::Bin);
        add("uplus", 0x228E, C::Bin);
        add("sqcup", 0x2294, C::Bin);
        add("sqcap", 0x2293, C::Bin);
        add("dagger", 0x2020, C::Bin);
        add("ddagger", 0x2021, C::Bin);
        add("amalg", 0x2A3F, C::Bin);
        add("diamond", 0x22C4, C::Bin);
        add("bigcirc", 0x25EF, C::Bin);
        add("triangleleft", 0x25C3, C::Bin);
        add("triangleright", 0x25B9, C::Bin);
        add("bigtriangleup", 0x25B3, C::Bin);
        add("bigtriangledown", 0x25BD, C::Bin);
        add("wr", 0x2240, C::Bin);
        // relations
        add("ne", 0x2260, C::Rel);
        add("neq", 0x2260, C::Rel);
        add("le", 0x2264, C::Rel);
        add("leq", 0x2264, C::Rel);
        add("ge", 0x2265, C::Rel);
        add("geq", 0x2265, C::Rel);
        add("leqslant", 0x2A7D, C::Rel);
        add("geqslant", 0x2A7E, C::Rel);
        add("ll", 0x226A, C::Rel);
        add("gg", 0x226B, C::Rel);
        add("lesssim", 0x2272, C::Rel);
        // lt and gt map to ASCII codepoints. characterTable skips every codepoint up to 0x7F, so a
        // '<' or '>' typed directly gets its class from the ascii() calls there instead.
        add("lt", 0x3C, C::Rel);
        add("gt", 0x3E, C::Rel);
        add("leqq", 0x2266, C::Rel);
        add("geqq", 0x2267, C::Rel);
        add("owns", 0x220B, C::Rel);
        // intercal is Bin and the dots commands are Inner even though they sit among the
        // relations; the class written here is the one command() returns.
        add("intercal", 0x22BA, C::Bin);
        add("dotsi", 0x22EF, C::Inner);
        add("dotsm", 0x22EF, C::Inner);
        add("dotso", 0x2026, C::Inner);
        add("gtrsim", 0x2273, C::Rel);
        add("nless", 0x226E, C::Rel);
        add("ngtr", 0x226F, C::Rel);
        add("nleq", 0x2270, C::Rel);
        add("ngeq", 0x2271, C::Rel);
        add("approx", 0x2248, C::Rel);
        add("approxeq", 0x224A, C::Rel);
        add("equiv", 0x2261, C::Rel);
        add("sim", 0x223C, C::Rel);
        add("nsim", 0x2241, C::Rel);
        add("simeq", 0x2243, C::Rel);
        add("cong", 0x2245, C::Rel);
        add("ncong", 0x2247, C::Rel);
        add("propto", 0x221D, C::Rel);
        add("doteq", 0x2250, C::Rel);
        add("asymp", 0x224D, C::Rel);
        add("triangleq", 0x225C, C::Rel);
        add("in", 0x2208, C::Rel);
        add("notin", 0x2209, C::Rel);
        add("ni", 0x220B, C::Rel);
        add("subset", 0x2282, C::Rel);
        add("supset", 0x2283, C::Rel);
        add("subseteq", 0x2286, C::Rel);
        add("supseteq", 0x2287, C::Rel);
        add("subsetneq", 0x228A, C::Rel);
        add("supsetneq", 0x228B, C::Rel);
        add("nsubseteq", 0x2288, C::Rel);
        add("sqsubseteq", 0x2291, C::Rel);
        add("sqsupseteq", 0x2292, C::Rel);
        add("perp", 0x27C2, C::Rel);
        add("parallel", 0x2225, C::Rel);
        add("nparallel", 0x2226, C::Rel);
        add("mid", 0x2223, C::Rel);
        add("nmid", 0x2224, C::Rel);
        add("prec", 0x227A, C::Rel);
        add("succ", 0x227B, C::Rel);
        add("preceq", 0x2AAF, C::Rel);
        add("succeq", 0x2AB0, C::Rel);
        add("models", 0x22A8, C::Rel);
        add("vdash", 0x22A2, C::Rel);
        add("dashv", 0x22A3, C::Rel);
        add("bowtie", 0x22C8, C::Rel);
        add("smile", 0x2323, C::Rel);
        add("frown", 0x2322, C::Rel);
        add("because", 0x2235, C::Rel);
        add("therefore", 0x2234, C::Rel);
        add("coloneqq", 0x2254, C::Rel);
        add("to", 0x2192, C::Rel);
        add("rightarrow", 0x2192, C::Rel);
        add("gets", 0x2190, C::Rel);
        add("leftarrow", 0x2190, C::Rel);
        add("leftrightarrow", 0x2194, C::Rel);
        add("Rightarrow", 0x21D2, C::Rel);
        add("Leftarrow", 0x21D0, C::Rel);
        add("Leftrightarrow", 0x21D4, C::Rel);
        add("longrightarrow", 0x27F6, C::Rel);
        add("longleftarrow", 0x27F5, C::Rel);
        add("longleftrightarrow", 0x27F7, C::Rel);
        add("Longrightarrow", 0x27F9, C::Rel);
        add("Longleftarrow", 0x27F8, C::Rel);
        add("Longleftrightarrow", 0x27FA, C::Rel);
        add("mapsto", 0x21A6, C::Rel);
        add("longmapsto", 0x27FC, C::Rel);
        add("hookrightarrow", 0x21AA, C::Rel);
        add("hookleftarrow", 0x21A9, C::Rel);
        add("uparrow", 0x2191, C::Rel);
        add("downarrow", 0x2193, C::Rel);
        add("updownarrow", 0x2195, C::Rel);
        add("Uparrow", 0x21D1, C::Rel);
        add("Downarrow", 0x21D3, C::Rel);
        add("Updownarrow", 0x21D5, C::Rel);
        add("nearrow", 0x2197, C::Rel);
        add("searrow", 0x2198, C::Rel);
        add("swarrow", 0x2199, C::Rel);
        add("nwarrow", 0x2196, C::Rel);
        add("rightleftharpoons", 0x21CC, C::Rel);
        add("leftrightharpoons", 0x21CB, C::Rel);
        add("rightharpoonup", 0x21C0, C::Rel);
        add("rightharpoondown", 0x21C1, C::Rel);
        add("leftharpoonup", 0x21BC, C::Rel);
        add("leftharpoondown", 0x21BD, C::Rel);
        add("rightleftarrows", 0x21C4, C::Rel);
        add("leftrightarrows", 0x21C6, C::Rel);
        add("rightrightarrows", 0x21C9, C::Rel);
        // ordinary symbols
        add("infty", 0x221E, C::Ord);
        add("partial", 0x2202, C::Ord);
        add("nabla", 0x2207, C::Ord);
        add("hbar", 0x210F, C::Ord);
        add("hslash", 0x210F, C::Ord);
        add("ell", 0x2113, C::Ord);
        add("angle", 0x2220, C::Ord);
        add("measuredangle", 0x2221, C::Ord);
        add("triangle", 0x25B3, C::Ord);
        add("emptyset", 0x2205, C::Ord);
        add("varnothing", 0x2300, C::Ord);
        add("forall", 0x2200, C::Ord);
        add("exists", 0x2203, C::Ord);
        add("nexists", 0x2204, C::Ord);
        add("neg", 0xAC, C::Ord);
        add("lnot", 0xAC, C::Ord);
        add("prime", 0x2032, C::Ord);
        add("degree", 0xB0, C::Ord);
        add("vdots", 0x22EE, C::Ord);
        // ldots, dots and dotsc share one codepoint with dotso above, and cdots, dotsb, dotsi and
        // dotsm share another; all of them are Inner.
        add("ldots", 0x2026, C::Inner);
        add("dots", 0x2026, C::Inner);
        add("dotsc", 0x2026, C::Inner);
        add("dotsb", 0x22EF, C::Inner);
        add("cdots", 0x22EF, C::Inner);
        add("ddots", 0x22F1, C::Inner);
        add("aleph", 0x2135, C::Ord);
        add("Re", 0x211C, C::Ord);
        add("Im", 0x2111, C::Ord);
        add("wp", 0x2118, C::Ord);
        add("top", 0x22A4, C::Ord);
        add("bot", 0x22A5, C::Ord);
        add("surd", 0x221A, C::Ord);
        add("clubsuit", 0x2663, C::Ord);
        add("diamondsuit", 0x2662, C::Ord);
        add("heartsuit", 0x2661, C::Ord);
        add("spadesuit", 0x2660, C::Ord);
        add("flat", 0x266D, C::Ord);
        add("natural", 0x266E, C::Ord);
        add("sharp", 0x266F, C::Ord);
        add("checkmark", 0x2713, C::Ord);
        add("square", 0x25A1, C::Ord);
        add("Box", 0x25A1, C::Ord);
        add("blacksquare", 0x25A0, C::Ord);
        add("complement", 0x2201, C::Ord);
        add("mho", 0x2127, C::Ord);
        add("imath", 0x1D6A4, C::Ord);
        add("jmath", 0x1D6A5, C::Ord);
        add("backslash", 0x5C, C::Ord);
        // vert and Vert are Ord as plain symbols, while lvert, rvert, lVert and rVert below use
        // the same codepoints as Open and Close.
        add("vert", 0x7C, C::Ord);
        add("Vert", 0x2016, C::Ord);
        // Single-character names, as in \| or \%, are keyed by the character alone. The brace
        // commands are Open and Close; the other escaped characters are Ord.
        add("|", 0x2016, C::Ord);
        add("%", 0x25, C::Ord);
        add("$", 0x24, C::Ord);
        add("#", 0x23, C::Ord);
        add("&", 0x26, C::Ord);
        add("_", 0x5F, C::Ord);
        add("{", 0x7B, C::Open);
        add("}", 0x7D, C::Close);
        add("lbrace", 0x7B, C::Open);
        add("rbrace", 0x7D, C::Close);
        add("lbrack", 0x5B, C::Open);
        add("rbrack", 0x5D, C::Close);
        add("langle", 0x27E8, C::Open);
        add("rangle", 0x27E9, C::Close);
        add("lfloor", 0x230A, C::Open);
        add("rfloor", 0x230B, C::Close);
        add("lceil", 0x2308, C::Open);
        add("rceil", 0x2309, C::Close);
        add("lvert", 0x7C, C::Open);
        add("rvert", 0x7C, C::Close);
        add("lVert", 0x2016, C::Open);
        add("rVert", 0x2016, C::Close);
        // colon is Punct, whereas a bare ':' is Rel in characterTable.
        add("colon", 0x3A, C::Punct);
        add("cdotp", 0x22C5, C::Punct);
        add("ldotp", 0x2E, C::Punct);
        add("S", 0xA7, C::Ord);
        add("P", 0xB6, C::Ord);
        add("pounds", 0xA3, C::Ord);
        add("yen", 0xA5, C::Ord);
        add("copyright", 0xA9, C::Ord);
        add("textregistered", 0xAE, C::Ord);
        add("AA", 0xC5, C::Ord);
        add("dag", 0x2020, C::Ord);
        add("ddag", 0x2021, C::Ord);
        add("Bbbk", 0x1D55C, C::Ord);
        add("backprime", 0x2035, C::Ord);
        add("eth", 0xF0, C::Ord);
        add("Finv", 0x2132, C::Ord);
        add("Game", 0x2141, C::Ord);
        add("beth", 0x2136, C::Ord);
        add("gimel", 0x2137, C::Ord);
        add("daleth", 0x2138, C::Ord);
        add("maltese", 0x2720, C::Ord);
        add("circledR", 0xAE, C::Ord);
        add("circledS", 0x24C8, C::Ord);
        add("blacktriangle", 0x25B4, C::Ord);
        add("triangledown", 0x25BF, C::Ord);
        add("blacktriangledown", 0x25BE, C::Ord);
        add("lozenge", 0x25CA, C::Ord);
        add("blacklozenge", 0x29EB, C::Ord);
        add("bigstar", 0x2605, C::Ord);
        add("sphericalangle", 0x2222, C::Ord);
        add("diagup", 0x2571, C::Ord);
        add("diagdown", 0x2572, C::Ord);
        // Each var capital equals what styled() gives its plain capital under Italic: Gamma,
        // 0x393, becomes 0x1D6E2 + 2 = 0x1D6E4, the value of varGamma. styled() returns these
        // values unchanged, since they fall outside every range it tests.
        add("varGamma", 0x1D6E4, C::Ord);
        add("varDelta", 0x1D6E5, C::Ord);
        add("varTheta", 0x1D6E9, C::Ord);
        add("varLambda", 0x1D6EC, C::Ord);
        add("varXi", 0x1D6EF, C::Ord);
        add("varPi", 0x1D6F1, C::Ord);
        add("varSigma", 0x1D6F4, C::Ord);
        add("varUpsilon", 0x1D6F6, C::Ord);
        add("varPhi", 0x1D6F7, C::Ord);
        add("varPsi", 0x1D6F9, C::Ord);
        add("varOmega", 0x1D6FA, C::Ord);
        add("ulcorner", 0x231C, C::Open);
        add("llcorner", 0x231E, C::Open);
        add("lmoustache", 0x23B0, C::Open);
        add("lgroup", 0x27EE, C::Open);
        add("lparen", 0x28, C::Open);
        add("llbracket", 0x27E6, C::Open);
        add("lang", 0x27E8, C::Open);
        add("urcorner", 0x231D, C::Close);
        add("lrcorner", 0x231F, C::Close);
        add("rmoustache", 0x23B1, C::Close);
        add("rgroup", 0x27EF, C::Close);
        add("rparen", 0x29, C::Close);
        add("rrbracket", 0x27E7, C::Close);
        add("rang", 0x27E9, C::Close);
        add("barwedge", 0x22BC, C::Bin);
        add("veebar", 0x22BB, C::Bin);
        add("curlyvee", 0x22CE, C::Bin);
        add("curlywedge", 0x22CF, C::Bin);
        add("doublebarwedge", 0x2A5E, C::Bin);
        add("boxplus", 0x229E, C::Bin);
        add("boxminus", 0x229F, C::Bin);
        add("boxtimes", 0x22A0, C::Bin);
        add("boxdot", 0x22A1, C::Bin);
        add("divideontimes", 0x22C7, C::Bin);
        add("ltimes", 0x22C9, C::Bin);
        add("rtimes", 0x22CA, C::Bin);
        add("leftthreetimes", 0x22CB, C::Bin);
        add("rightthreetimes", 0x22CC, C::Bin);
        add("dotplus", 0x2214, C::Bin);
        add("centerdot", 0x22C5, C::Bin);
        add("vcentcolon", 0x2236, C::Rel);
        add("eqqcolon", 0x2255, C::Rel);
        add("thicksim", 0x223C, C::Rel);
        add("backsim", 0x223D, C::Rel);
        add("lessgtr", 0x2276, C::Rel);
        add("gtrless", 0x2277, C::Rel);
        add("nleqslant", 0x2270, C::Rel);
        add("ngeqslant", 0x2271, C::Rel);
        add("lneq", 0x2A87, C::Rel);
        add("gneq", 0x2A88, C::Rel);
        add("lneqq", 0x2268, C::Rel);
        add("gneqq", 0x2269, C::Rel);
        add("lvertneqq", 0x2268, C::Rel);
        add("gvertneqq", 0x2269, C::Rel);
        add("subsetneqq", 0x2ACB, C::Rel);
        add("supsetneqq", 0x2ACC, C::Rel);
        add("varsubsetneq", 0x228A, C::Rel);
        add("varsupsetneq", 0x228B, C::Rel);
        add("sqsubset", 0x228F, C::Rel);
        add("sqsupset", 0x2290, C::Rel);
        add("Subset", 0x22D0, C::Rel);
        add("Supset", 0x22D1, C::Rel);
        // vartriangle shares 0x25B3 with the Ord triangle and the Bin bigtriangleup, so
        // characterTable can keep only one of the three classes for that codepoint.
        add("vartriangle", 0x25B3, C::Rel);
        add("vartriangleleft", 0x22B2, C::Rel);
        add("vartriangleright", 0x22B3, C::Rel);
        add("trianglelefteq", 0x22B4, C::Rel);
        add("trianglerighteq", 0x22B5, C::Rel);
        add("ntriangleleft", 0x22EA, C::Rel);
        add("ntriangleright", 0x22EB, C::Rel);
        add("vDash", 0x22A8, C::Rel);
        add("Vdash", 0x22A9, C::Rel);
        add("nvdash", 0x22AC, C::Rel);
        add("nvDash", 0x22AD, C::Rel);
        add("smallsmile", 0x2323, C::Rel);
        add("smallfrown", 0x2322, C::Rel);
        add("between", 0x226C, C::Rel);
        add("pitchfork", 0x22D4, C::Rel);
        add("shortmid", 0x2223, C::Rel);
        add("shortparallel", 0x2225, C::Rel);
        add("varpropto", 0x221D, C::Rel);
        add("eqcirc", 0x2256, C::Rel);
        add("circeq", 0x2257, C::Rel);
        add("bumpeq", 0x224F, C::Rel);
        add("Bumpeq", 0x224E, C::Rel);
        add("doteqdot", 0x2251, C::Rel);
        add("risingdotseq", 0x2253, C::Rel);
        add("fallingdotseq", 0x2252, C::Rel);
        add("lessdot", 0x22D6, C::Rel);
        add("gtrdot", 0x22D7, C::Rel);
        add("lll", 0x22D8, C::Rel);
        add("ggg", 0x22D9, C::Rel);
        add("lesseqgtr", 0x22DA, C::Rel);
        add("gtreqless", 0x22DB, C::Rel);
        add("preccurlyeq", 0x227C, C::Rel);
        add("succcurlyeq", 0x227D, C::Rel);
        add("curlyeqprec", 0x22DE, C::Rel);
        add("curlyeqsucc", 0x22DF, C::Rel);
        add("precsim", 0x227E, C::Rel);
        add("succsim", 0x227F, C::Rel);
        add("precapprox", 0x2AB7, C::Rel);
        add("succapprox", 0x2AB8, C::Rel);
        add("lessapprox", 0x2A85, C::Rel);
        add("gtrapprox", 0x2A86, C::Rel);
        add("eqslantless", 0x2A95, C::Rel);
        add("eqslantgtr", 0x2A96, C::Rel);
        add("Rrightarrow", 0x21DB, C::Rel);
        add("Lleftarrow", 0x21DA, C::Rel);
        add("dashleftarrow", 0x21E0, C::Rel);
        add("dashrightarrow", 0x21E2, C::Rel);
        add("leftleftarrows", 0x21C7, C::Rel);
        add("upuparrows", 0x21C8, C::Rel);
        add("downdownarrows", 0x21CA, C::Rel);
        add("twoheadrightarrow", 0x21A0, C::Rel);
        add("twoheadleftarrow", 0x219E, C::Rel);
        add("rightarrowtail", 0x21A3, C::Rel);
        add("leftarrowtail", 0x21A2, C::Rel);
        add("looparrowright", 0x21AC, C::Rel);
        add("looparrowleft", 0x21AB, C::Rel);
        add("curvearrowright", 0x21B7, C::Rel);
        add("curvearrowleft", 0x21B6, C::Rel);
        add("circlearrowright", 0x21BB, C::Rel);
        add("circlearrowleft", 0x21BA, C::Rel);
        add("Lsh", 0x21B0, C::Rel);
        add("Rsh", 0x21B1, C::Rel);
        add("multimap", 0x22B8, C::Rel);
        add("leadsto", 0x21DD, C::Rel);
        add("rightsquigarrow", 0x21DD, C::Rel);
        add("leftrightsquigarrow", 0x21AD, C::Rel);
        add("nleftarrow", 0x219A, C::Rel);
        add("nrightarrow", 0x219B, C::Rel);
        add("nLeftarrow", 0x21CD, C::Rel);
        add("nRightarrow", 0x21CF, C::Rel);
        add("nleftrightarrow", 0x21AE, C::Rel);
        add("nLeftrightarrow", 0x21CE, C::Rel);
        add("mathellipsis", 0x2026, C::Inner);
        return t;
    }();
    return table;
}

// Gives the class of a character typed directly rather than written as a command. It is built
// after commandTable and only read afterwards.
const QHash<char32_t, MathClass> &characterTable()
{
    static const QHash<char32_t, MathClass> table = [] {
        QHash<char32_t, MathClass> t;
        // Every command codepoint above 0x7F is copied with its class. Where several commands
        // share a codepoint, the contains() test keeps whichever entry the hash iteration reaches
        // first, as with 0x2016, which is listed as Ord, Open and Close.
        for (auto it = commandTable().cbegin(); it != commandTable().cend(); ++it) {
            if (it.value().codepoint > 0x7F && !t.contains(it.value().codepoint))
                t.insert(it.value().codepoint, it.value().mathClass);
        }
        // These inserts run after the copy loop, and insert() replaces, so their classes win over
        // anything copied for the same codepoint.
        t.insert(0x2212, C::Bin);
        t.insert(0xB7, C::Bin);
        const auto ascii = [&t](const char *characters, MathClass mathClass) {
            for (const char *c = characters; *c; ++c)
                t.insert(static_cast<char32_t>(*c), mathClass);
        };
        // ASCII classes come only from these calls: '+', '-' and '*' are Bin, '=' and ':' are Rel,
        // '!' and '?' are Close. Any ASCII character not listed, such as '.', '/' or '|', falls
        // back to Ord in characterClass().
        ascii("+-*", C::Bin);
        ascii("=<>:", C::Rel);
        ascii(",;", C::Punct);
        ascii("([", C::Open);
        ascii(")]!?", C::Close);
        t.insert(0x2032, C::Ord);
        return t;
    }();
    return table;
}

} // namespace

namespace MathSymbols {

// Looks a command up by its name without the backslash. nullptr means the name has no entry in
// this table.
const MathSymbol *command(const QString &name)
{
    const auto &table = commandTable();
    const auto found = table.constFind(name);
    return found == table.constEnd() ? nullptr : &found.value();
}

// Every codepoint without an entry is Ord, Latin letters and digits included.
MathClass characterClass(char32_t codepoint)
{
    return characterTable().value(codepoint, MathClass::Ord);
}

// Swaps a typed hyphen, asterisk or 0xB7 for the codepoint drawn in math; '-' and its replacement
// 0x2212 are both Bin in characterTable. Every other codepoint passes through unchanged.
char32_t mathCharacter(char32_t codepoint)
{
    switch (codepoint) {
    case U'-':
        return 0x2212;
    case U'*':
        return 0x2217;
    case 0xB7:
        return 0x22C5;
    default:
        break;
    }
    return codepoint;
}

// Each large operator carries a codepoint, an empty text and a limits flag. int and its relatives
// have the flag false and the sum-like operators true; intop shares int's codepoint but has the
// flag set.
const MathOperatorInfo *largeOperator(const QString &name)
{
    static const QHash<QString, MathOperatorInfo> table = [] {
        QHash<QString, MathOperatorInfo> t;
        const auto add = [&t](const char *name, char32_t codepoint, bool limits) {
            t.insert(QLatin1String(name), { codepoint, QString(), limits });
        };
        add("sum", 0x2211, true);
        add("prod", 0x220F, true);
        add("coprod", 0x2210, true);
        add("bigcup", 0x22C3, true);
        add("bigcap", 0x22C2, true);
        add("bigvee", 0x22C1, true);
        add("bigwedge", 0x22C0, true);
        add("bigoplus", 0x2A01, true);
        add("bigotimes", 0x2A02, true);
        add("bigodot", 0x2A00, true);
        add("biguplus", 0x2A04, true);
        add("bigsqcup", 0x2A06, true);
        add("int", 0x222B, false);
        add("iint", 0x222C, false);
        add("iiint", 0x222D, false);
        add("oint", 0x222E, false);
        add("oiint", 0x222F, false);
        add("intop", 0x222B, true);
        add("oiiint", 0x2230, false);
        add("smallint", 0x222B, false);
        return t;
    }();
    const auto found = table.constFind(name);
    return found == table.constEnd() ? nullptr : &found.value();
}

// Named operators carry codepoint 0 and the text to set in place of a glyph. The first group has
// the limits flag false, the second true.
const MathOperatorInfo *namedOperator(const QString &name)
{
    static const QHash<QString, MathOperatorInfo> table = [] {
        QHash<QString, MathOperatorInfo> t;
        // Key and text come from the same string here, so \sin is set as sin.
        for (const char *name : { "arcsin", "arccos", "arctan", "arctg", "arcctg", "arg", "ch", "cos",
                 "cosec", "cosh", "cot", "cotg", "coth", "csc", "ctg", "cth", "deg", "dim", "exp", "hom",
                 "ker", "lg", "ln", "log", "sec", "sin", "sinh", "sh", "tan", "tanh", "tg", "th" })
            t.insert(QLatin1String(name), { 0, QLatin1String(name), false });
        for (const char *name : { "det", "gcd", "inf", "lim", "max", "min", "Pr", "sup" })
            t.insert(QLatin1String(name), { 0, QLatin1String(name), true });
        // The key stays the command name, but the text puts a U+2006 space between the two words,
        // so \liminf is set as lim, that space, then inf.
        t.insert(QStringLiteral("liminf"), { 0, QStringLiteral("lim\u2006inf"), true });
        t.insert(QStringLiteral("limsup"), { 0, QStringLiteral("lim\u2006sup"), true });
        t.insert(QStringLiteral("argmax"), { 0, QStringLiteral("arg\u2006max"), true });
        t.insert(QStringLiteral("argmin"), { 0, QStringLiteral("arg\u2006min"), true });
        t.insert(QStringLiteral("plim"), { 0, QStringLiteral("plim"), true });
        t.insert(QStringLiteral("injlim"), { 0, QStringLiteral("inj\u2006lim"), true });
        t.insert(QStringLiteral("projlim"), { 0, QStringLiteral("proj\u2006lim"), true });
        return t;
    }();
    const auto found = table.constFind(name);
    return found == table.constEnd() ? nullptr : &found.value();
}

// Each accent has a codepoint and a flag that is true for the wide and stretching forms. The under
// entries and utilde also set a third member to true; the others leave it at its default.
const MathAccentInfo *accent(const QString &name)
{
    static const QHash<QString, MathAccentInfo> table = {
        { QStringLiteral("hat"), { 0x302, false } },
        { QStringLiteral("widehat"), { 0x302, true } },
        { QStringLiteral("check"), { 0x30C, false } },
        { QStringLiteral("widecheck"), { 0x30C, true } },
        { QStringLiteral("tilde"), { 0x303, false } },
        { QStringLiteral("widetilde"), { 0x303, true } },
        { QStringLiteral("bar"), { 0x304, false } },
        { QStringLiteral("vec"), { 0x20D7, false } },
        { QStringLiteral("dot"), { 0x307, false } },
        { QStringLiteral("ddot"), { 0x308, false } },
        { QStringLiteral("acute"), { 0x301, false } },
        { QStringLiteral("grave"), { 0x300, false } },
        { QStringLiteral("breve"), { 0x306, false } },
        { QStringLiteral("mathring"), { 0x30A, false } },
        { QStringLiteral("overrightarrow"), { 0x2192, true } },
        { QStringLiteral("overleftarrow"), { 0x2190, true } },
        { QStringLiteral("overleftrightarrow"), { 0x2194, true } },
        { QStringLiteral("overleftharpoon"), { 0x21BC, true } },
        { QStringLiteral("overrightharpoon"), { 0x21C0, true } },
        { QStringLiteral("Overrightarrow"), { 0x21D2, true } },
        { QStringLiteral("overgroup"), { 0x23E0, true } },
        { QStringLiteral("underleftarrow"), { 0x2190, true, true } },
        { QStringLiteral("underrightarrow"), { 0x2192, true, true } },
        { QStringLiteral("underleftrightarrow"), { 0x2194, true, true } },
        { QStringLiteral("undergroup"), { 0x23E1, true, true } },
        { QStringLiteral("utilde"), { 0x303, true, true } },
    };
    const auto found = table.constFind(name);
    return found == table.constEnd() ? nullptr : &found.value();
}

// source is the delimiter as written, with the backslash for commands, as in \langle, or a bare <.
// On a match the codepoint is written through the pointer, which must not be null, and true is
// returned; otherwise nothing is written and false is returned.
bool delimiter(const QString &source, char32_t *codepoint)
{
    // '<' and '>', like \lt and \gt, give the angle codepoints and not the comparison signs, the
    // same values as \langle and \rangle.
    static const QHash<QString, char32_t> table = {
        { QStringLiteral("("), U'(' },
        { QStringLiteral(")"), U')' },
        { QStringLiteral("["), U'[' },
        { QStringLiteral("]"), U']' },
        { QStringLiteral("\\lbrack"), U'[' },
        { QStringLiteral("\\rbrack"), U']' },
        { QStringLiteral("\\{"), U'{' },
        { QStringLiteral("\\}"), U'}' },
        { QStringLiteral("\\lbrace"), U'{' },
        { QStringLiteral("\\rbrace"), U'}' },
        { QStringLiteral("|"), U'|' },
        { QStringLiteral("\\vert"), U'|' },
        { QStringLiteral("\\lvert"), U'|' },
        { QStringLiteral("\\rvert"), U'|' },
        { QStringLiteral("\\|"), 0x2016 },
        { QStringLiteral("\\Vert"), 0x2016 },
        { QStringLiteral("\\lVert"), 0x2016 },
        { QStringLiteral("\\rVert"), 0x2016 },
        { QStringLiteral("\u2016"), 0x2016 },
        { QStringLiteral("<"), 0x27E8 },
        { QStringLiteral(">"), 0x27E9 },
        { QStringLiteral("\\langle"), 0x27E8 },
        { QStringLiteral("\\rangle"), 0x27E9 },
        { QStringLiteral("\u27E8"), 0x27E8 },
        { QStringLiteral("\u27E9"), 0x27E9 },
        { QStringLiteral("\\lfloor"), 0x230A },
        { QStringLiteral("\\rfloor"), 0x230B },
        { QStringLiteral("\\lceil"), 0x2308 },
        { QStringLiteral("\\rceil"), 0x2309 },
        { QStringLiteral("/"), U'/' },
        { QStringLiteral("\\backslash"), U'\\' },
        { QStringLiteral("\\uparrow"), 0x2191 },
        { QStringLiteral("\\downarrow"), 0x2193 },
        { QStringLiteral("\\updownarrow"), 0x2195 },
        { QStringLiteral("\\Uparrow"), 0x21D1 },
        { QStringLiteral("\\Downarrow"), 0x21D3 },
        { QStringLiteral("\\Updownarrow"), 0x21D5 },
        { QStringLiteral("\\lgroup"), 0x27EE },
        { QStringLiteral("\\rgroup"), 0x27EF },
        { QStringLiteral("\\lmoustache"), 0x23B0 },
        { QStringLiteral("\\rmoustache"), 0x23B1 },
        { QStringLiteral("\\lt"), 0x27E8 },
        { QStringLiteral("\\gt"), 0x27E9 },
        { QStringLiteral("\\lang"), 0x27E8 },
        { QStringLiteral("\\rang"), 0x27E9 },
        { QStringLiteral("\\lparen"), U'(' },
        { QStringLiteral("\\rparen"), U')' },
        { QStringLiteral("\\ulcorner"), 0x231C },
        { QStringLiteral("\\urcorner"), 0x231D },
        { QStringLiteral("\\llcorner"), 0x231E },
        { QStringLiteral("\\lrcorner"), 0x231F },
        { QStringLiteral("."), 0 },
    };
    // A '.' matches with codepoint 0, so an empty delimiter returns true with 0. Callers must tell
    // it apart from a failed lookup by the return value.
    const auto found = table.constFind(source);
    if (found == table.constEnd())
        return false;
    *codepoint = found.value();
    return true;
}

// Moves a character into the styled alphanumeric range for variant by adding its offset within its
// alphabet to a base codepoint; characters outside the handled alphabets come back unchanged.
char32_t styled(char32_t c, MathVariant variant)
{
    const bool upper = c >= U'A' && c <= U'Z';
    const bool lower = c >= U'a' && c <= U'z';
    const bool digit = c >= U'0' && c <= U'9';
    const bool greekLower = c >= 0x3B1 && c <= 0x3C9;
    const bool greekUpper = c >= 0x391 && c <= 0x3A9;
    // Called only once upper or lower is known to be true; for example 'c' under Bold gives
    // 0x1D41A + 2 = 0x1D41C.
    const auto latin = [&](char32_t capitalA, char32_t smallA) {
        return upper ? capitalA + (c - U'A') : smallA + (c - U'a');
    };
    switch (variant) {
    case MathVariant::Default:
    case MathVariant::Italic:
        // 'h' is tested before the Latin offset, so it returns 0x210E instead of 0x1D44E + 7 =
        // 0x1D455.
        if (c == U'h')
            return 0x210E;
        if (upper || lower)
            return latin(0x1D434, 0x1D44E);
        // Lowercase Greek, e.g. 0x3B2 gives 0x1D6FC + 1 = 0x1D6FD. The six variant forms below lie
        // outside 0x3B1 to 0x3C9, so each is mapped on its own.
        if (greekLower)
            return 0x1D6FC + (c - 0x3B1);
        switch (c) {
        case 0x3F5:
            return 0x1D716;
        case 0x3D1:
            return 0x1D717;
        case 0x3F0:
            return 0x1D718;
        case 0x3D5:
            return 0x1D719;
        case 0x3F1:
            return 0x1D71A;
        case 0x3D6:
            return 0x1D71B;
        default:
            break;
        }
        // Capital Greek is slanted only for Italic; under Default it stays upright, and digits
        // stay upright under both.
        if (variant == MathVariant::Italic && greekUpper)
            return 0x1D6E2 + (c - 0x391);
        return c;
    case MathVariant::Upright:
        return c;
    // Bold covers Latin letters, digits and both Greek cases: 'A' gives 0x1D400 and '7' gives
    // 0x1D7CE + 7 = 0x1D7D5.
    case MathVariant::Bold:
        if (upper || lower)
            return latin(0x1D400, 0x1D41A);
        if (digit)
            return 0x1D7CE + (c - U'0');
        if (greekUpper)
            return 0x1D6A8 + (c - 0x391);
        if (greekLower)
            return 0x1D6C2 + (c - 0x3B1);
        return c;
    case MathVariant::BoldItalic:
        if (upper || lower)
            return latin(0x1D468, 0x1D482);
        // BoldItalic reuses the Bold digit base 0x1D7CE, so digits come out the same as under
        // Bold.
        if (digit)
            return 0x1D7CE + (c - U'0');
        if (greekUpper)
            return 0x1D71C + (c - 0x391);
        if (greekLower)
            return 0x1D736 + (c - 0x3B1);
        return c;
    case MathVariant::Script: {
        // A letter with an entry here is returned from the table before any offset arithmetic; 'B'
        // gives 0x212C rather than 0x1D49C + 1. Digits and all other non-letters come back
        // unchanged.
        static const QHash<char32_t, char32_t> holes = { { U'B', 0x212C }, { U'E', 0x2130 }, { U'F', 0x2131 },
            { U'H', 0x210B }, { U'I', 0x2110 }, { U'L', 0x2112 }, { U'M', 0x2133 }, { U'R', 0x211B },
            { U'e', 0x212F }, { U'g', 0x210A }, { U'o', 0x2134 } };
        if (holes.contains(c))
            return holes.value(c);
        return upper || lower ? latin(0x1D49C, 0x1D4B6) : c;
    }
    // Same order as Script, with digits checked in between: 'R' gives 0x211D from the table, 'A'
    // gives 0x1D538 and 'r' gives 0x1D552 + 17 = 0x1D563.
    case MathVariant::DoubleStruck: {
        static const QHash<char32_t, char32_t> holes = { { U'C', 0x2102 }, { U'H', 0x210D }, { U'N', 0x2115 },
            { U'P', 0x2119 }, { U'Q', 0x211A }, { U'R', 0x211D }, { U'Z', 0x2124 } };
        if (holes.contains(c))
            return holes.value(c);
        if (digit)
            return 0x1D7D8 + (c - U'0');
        return upper || lower ? latin(0x1D538, 0x1D552) : c;
    }
    // Fraktur has no digit range, so digits fall through unchanged; 'Z' comes from the table and
    // 'a' gives 0x1D51E.
    case MathVariant::Fraktur: {
        static const QHash<char32_t, char32_t> holes
            = { { U'C', 0x212D }, { U'H', 0x210C }, { U'I', 0x2111 }, { U'R', 0x211C }, { U'Z', 0x2128 } };
        if (holes.contains(c))
            return holes.value(c);
        return upper || lower ? latin(0x1D504, 0x1D51E) : c;
    }
    // SansSerif and Monospace map only digits and Latin letters; Greek is returned unchanged.
    case MathVariant::SansSerif:
        if (digit)
            return 0x1D7E2 + (c - U'0');
        return upper || lower ? latin(0x1D5A0, 0x1D5BA) : c;
    case MathVariant::Monospace:
        if (digit)
            return 0x1D7F6 + (c - U'0');
        return upper || lower ? latin(0x1D670, 0x1D68A) : c;
    }
    // Reached only for a variant value that the switch does not name; the character is returned
    // unchanged.
    return c;
}

} // namespace MathSymbols
