/*
 * Checks MathParser on TeX it must reject and TeX it must accept. Each rejected input must throw a
 * MathParseError whose message begins with the expected text, and each accepted input must parse
 * without throwing. The tree that parse builds is not inspected.
 */
#include "MathParser.h"

#include <QTest>

class TestMathParser : public QObject
{
    Q_OBJECT
private slots:
    // Expected messages are prefixes, so any position or detail the parser appends after them does
    // not matter.
    void rejects_data()
    {
        QTest::addColumn<QString>("tex");
        QTest::addColumn<QString>("error");
        QTest::newRow("undefined control sequence") << "\\foo x"
                                                    << "Undefined control sequence: \\foo";
        QTest::newRow("chemistry extension") << "\\ce{H2O}"
                                             << "Undefined control sequence: \\ce";
        QTest::newRow("unclosed brace") << "\\frac{1}{2"
                                        << "Expected '}', got 'EOF'";
        QTest::newRow("extra closing brace") << "x}"
                                             << "Expected 'EOF', got '}'";
        // A missing argument at end of input says so in its message. In the next row a closing
        // brace follows instead, so only the shorter message is checked.
        QTest::newRow("missing argument") << "\\frac{1}"
                                          << "Expected group as argument to '\\frac' at end of input";
        QTest::newRow("missing argument before brace") << "{\\sqrt}"
                                                       << "Expected group as argument to '\\sqrt'";
        QTest::newRow("missing superscript") << "x^"
                                             << "Expected group after '^'";
        QTest::newRow("double superscript") << "x^2^3"
                                            << "Double superscript";
        QTest::newRow("double subscript") << "x_1_2"
                                          << "Double subscript";
        // A prime already counts as a superscript, so a prime after ^2 is reported as a double
        // superscript, just like x^2^3.
        QTest::newRow("prime after superscript") << "x^2'"
                                                 << "Double superscript";
        QTest::newRow("left without right") << "\\left( \\frac{a}{b}"
                                            << "Expected '\\right', got 'EOF'";
        QTest::newRow("right without left") << "a \\right)"
                                            << "Expected 'EOF', got '\\right'";
        // \left must be followed by a delimiter, so a letter such as x is rejected and named in
        // the message.
        QTest::newRow("invalid delimiter") << "\\left x \\right)"
                                           << "Invalid delimiter 'x' after '\\left'";
        QTest::newRow("unknown environment") << "\\begin{foo}a\\end{foo}"
                                             << "No such environment: foo";
        QTest::newRow("mismatched environment") << "\\begin{matrix}a\\end{pmatrix}"
                                                << "Mismatch: \\begin{matrix} matched by \\end{pmatrix}";
        // An environment cut off at end of input reports the row and cell separators it would have
        // accepted.
        QTest::newRow("unfinished environment") << "\\begin{matrix}a"
                                                << "Expected & or \\\\ or \\cr or \\end";
        // & is accepted only inside an environment, and elsewhere it is reported as unexpected
        // input.
        QTest::newRow("ampersand outside environment") << "a & b"
                                                       << "Expected 'EOF', got '&'";
        // An unbraced \sqrt is rejected as a script or argument, while the accepted rows below
        // allow unbraced \frac and \text in those places.
        QTest::newRow("unbraced root as script") << "x^\\sqrt2"
                                                 << "Got function '\\sqrt' with no arguments as superscript";
        QTest::newRow("unbraced command as argument")
            << "\\frac\\sqrt2 3"
            << "Got function '\\sqrt' with no arguments as argument to '\\frac'";
        // A thin space cannot take a script, while the accepted row with ~ and \kern shows that
        // other spacing may.
        QTest::newRow("space with a superscript") << "25\\,^\\circ"
                                                  << "A space cannot carry";
        // Inside \text only text-mode commands are allowed, so \frac fails there.
        QTest::newRow("math in text mode") << "\\text{\\frac12}"
                                           << "Can't use function '\\frac' in text mode";
        QTest::newRow("limits without operator") << "x\\limits^2"
                                                 << "Limit controls must follow a math operator";
    }

    void rejects()
    {
        QFETCH(QString, tex);
        QFETCH(QString, error);
        try {
            // QFAIL is reached only if parse returns without throwing.
            MathParser(tex).parse();
            QFAIL("parsed");
        } catch (const MathParseError &failure) {
            // The actual message is printed on a mismatch, so its wording is visible in the test
            // output.
            QVERIFY2(failure.message().startsWith(error), qPrintable(failure.message()));
        }
    }

    void accepts_data()
    {
        QTest::addColumn<QString>("tex");
        // A single signed token after ^ is accepted without braces.
        QTest::newRow("one-token script with sign") << "10^-3";
        QTest::newRow("unbraced fraction arguments") << "\\frac 1 2 + \\frac12";
        QTest::newRow("comment") << "x^2 % the square\n + 1";
        QTest::newRow("primes with superscript") << "f''^2(x)";
        QTest::newRow("root with index") << "\\sqrt[3]{8}";
        // An empty group can carry scripts, as in prefixed isotope notation.
        QTest::newRow("isotope") << "{}^{14}_{6}\\mathrm{C}";
        // \left. gives an invisible delimiter, and scripts may follow \right|.
        QTest::newRow("evaluated at") << "\\left. \\frac{dy}{dx} \\right|_{x=0}";
        QTest::newRow("middle") << "\\left\\{ x \\middle| x > 0 \\right\\}";
        QTest::newRow("units") << "9.8\\,\\mathrm{m\\,s^{-2}}";
        QTest::newRow("cases") << "f(x)=\\begin{cases} x & x \\ge 0 \\\\ -x & x < 0 \\end{cases}";
        QTest::newRow("array") << "\\begin{array}{|l|c|}a & b \\\\ \\hline c & d\\end{array}";
        // Unicode minus, times, superscript and subscript characters must be accepted directly,
        // not only their TeX commands.
        QTest::newRow("unicode") << "−2 × 3 · 4° x² H₂O 5 µm 10 Ω";
        QTest::newRow("limits") << "\\sum\\limits_{i=1}^{n} \\int\\nolimits_0^1";
        // Math inside \text is opened and closed with $.
        QTest::newRow("text with math") << "\\text{if $x>0$ then}";
        QTest::newRow("colours") << "\\color{red} x + \\textcolor{#00ff00}{y}";
        QTest::newRow("arrows with labels") << "A \\xrightarrow[\\Delta]{\\text{heat}} B";
        QTest::newRow("negation") << "a \\not= b \\not\\in C";
        QTest::newRow("infix fraction") << "{a \\over b}";
        QTest::newRow("unbraced fraction and text as scripts")
            << "x^\\frac12 + x_\\text{max} + \\sqrt\\frac12";
        QTest::newRow("kern with a superscript") << "~^2 \\kern1em^2";
    }

    void accepts()
    {
        QFETCH(QString, tex);
        try {
            MathParser(tex).parse();
        } catch (const MathParseError &failure) {
            // Any thrown error fails the row and reports the parser's message.
            QFAIL(qPrintable(failure.message()));
        }
    }
};

// QTEST_APPLESS_MAIN creates no application object, which parsing alone does not need.
QTEST_APPLESS_MAIN(TestMathParser)
#include "tst_mathparser.moc"
