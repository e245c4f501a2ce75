/*
 * Holds the shared table of JSON inputs and the exact canonical text each must produce.
 * canonicalVectors builds the table once in a function-local static and hands every caller a
 * reference to that same vector. The cases fix the rules: object key order is kept and white space
 * removed; the solidus and non-ASCII characters are written literally; lone surrogates keep
 * lowercase escapes. Integers keep every digit, while reals use a shortest form that always shows
 * a fraction or an exponent. A repeated key keeps its first position and its last value.
 */
#include "CanonicalVectors.h"

const std::vector<CanonicalVector> &canonicalVectors()
{
    // The j raw-string delimiter lets texts hold quotes and backslashes unescaped. Note that -0 as
    // an integer becomes 0 while -0.0 stays negative, 2.50 shortens to 2.5, and 1e2 becomes 100.0
    // because it was read as a real.
    static const std::vector<CanonicalVector> vectors = {
        { "white space and key order", "{ \"b\" : 1 ,\n \"a\" : [ true , false , null ] }",
            "{\"b\":1,\"a\":[true,false,null]}" },
        { "escapes", R"j(["q\"b\\s\b\f\n\r\t"])j", R"j(["q\"b\\s\b\f\n\r\t"])j" },
        { "other control characters", R"j(["\u0001\u001F\u000b"])j", R"j(["\u0001\u001f\u000b"])j" },
        { "delete is itself", R"j(["\u007f"])j", "[\"\x7f\"]" },
        { "slash", R"j(["a/b","a\/b"])j", R"j(["a/b","a/b"])j" },
        { "non-ASCII", R"j(["é€😀","\u00e9\u20AC\ud83d\ude00"])j", R"j(["é€😀","é€😀"])j" },
        { "unpaired surrogates", R"j(["\uD800x","\uDC00","a\uDBFF"])j",
            R"j(["\ud800x","\udc00","a\udbff"])j" },
        { "integers", "[0,-0,7,-42,9007199254740993,-9223372036854775808]",
            "[0,0,7,-42,9007199254740993,-9223372036854775808]" },
        { "integer beyond 64 bits", "[123456789012345678901234567890]", "[123456789012345678901234567890]" },
        { "2.50", "[2.50]", "[2.5]" },
        { "1e2", "[1e2]", "[100.0]" },
        { "0.0", "[0.0]", "[0.0]" },
        { "-0.0", "[-0.0]", "[-0.0]" },
        { "1e21", "[1e21]", "[1e+21]" },
        { "below 1e21", "[1e20, 123456789012345678e3]", "[100000000000000000000.0,123456789012345680000.0]" },
        { "1.5e-7", "[1.5e-7]", "[1.5e-7]" },
        { "1e-6 is plain", "[0.000001,1.25E-6]", "[0.000001,0.00000125]" },
        { "shortest form", "[0.1,0.30000000000000004,-1.5,3.14159]",
            "[0.1,0.30000000000000004,-1.5,3.14159]" },
        { "too small is zero", "[1e-400,-1e-400]", "[0.0,-0.0]" },
        { "large exponents", "[1.7976931348623157e308,5e-324]", "[1.7976931348623157e+308,5e-324]" },
        { "repeated key keeps first place, last value", R"j({"a":1,"b":2,"a":3,"c":{"x":1,"x":2},"a":4})j",
            R"j({"a":4,"b":2,"c":{"x":2}})j" },
        { "repeated key written with an escape", R"j({"a":1,"\u0061":2})j", R"j({"a":2})j" },
    };
    return vectors;
}
