#include "JsonText.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // -1 marks a character that is not a hex digit.
    return -1;
}

unsigned readHex4(std::string_view raw, std::size_t at)
{
    unsigned value = 0;
    // Reads four characters from `at` without a bounds check; "00e9" gives 0xE9.
    for (std::size_t i = 0; i < 4; ++i)
        value = value * 16 + unsigned(hexValue(raw[at + i]));
    return value;
}

void appendCodePoint(std::string &out, std::uint32_t code)
{
    // Standard UTF-8 in one to four bytes; U+00E9 becomes C3 A9. A lone surrogate code falls into
    // the three-byte branch and becomes ED A0..BF xx.
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// Whether the bytes at `at` are a surrogate in generalised UTF-8 (ED A0..BF xx).
bool surrogateAt(std::string_view text, std::size_t at)
{
    // A first byte of ED followed by a second byte of at least A0 covers code points D800 to DFFF;
    // ED A0 80 is U+D800. The size check makes sure the third byte exists.
    return at + 2 < text.size() && std::uint8_t(text[at]) == 0xED && std::uint8_t(text[at + 1]) >= 0xA0;
}

} // namespace

namespace JsonText {

std::string decodeString(std::string_view raw)
{
    std::string out;
    // Escapes only ever shrink: six escape characters yield at most three bytes, and a
    // twelve-character pair yields four.
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        const char kind = raw[++i];
        switch (kind) {
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            std::uint32_t code = readHex4(raw, i + 1);
            i += 4;
            if (code >= 0xD800 && code <= 0xDBFF && i + 6 < raw.size() && raw[i + 1] == '\\'
                && raw[i + 2] == 'u') {
                const std::uint32_t low = readHex4(raw, i + 3);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                }
            }
            appendCodePoint(out, code);
            break;
        }
        default: // '"', '\\' and '/'
            out += kind;
            break;
        }
    }
    return out;
}

void appendCanonicalString(std::string &out, std::string_view text)
{
    static const char digits[] = "0123456789abcdef";
    out += '"';
    std::size_t plainStart = 0;
    // Runs of unescaped bytes are copied with one append rather than byte by byte.
    const auto flushPlain = [&](std::size_t end) { out.append(text.substr(plainStart, end - plainStart)); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = std::uint8_t(text[i]);
        // Every other byte from 0x20 up, including DEL and multi-byte UTF-8, passes through
        // unchanged. ED is escaped only when it begins a surrogate.
        if (byte >= 0x20 && byte != '"' && byte != '\\' && byte != 0xED)
            continue;
        if (byte == 0xED && !surrogateAt(text, i))
            continue;
        flushPlain(i);
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        case 0xED: {
            const unsigned code
                = 0xD000 | ((std::uint8_t(text[i + 1]) & 0x3F) << 6) | (std::uint8_t(text[i + 2]) & 0x3F);
            out += "\\u";
            out += digits[(code >> 12) & 0xF];
            out += digits[(code >> 8) & 0xF];
            out += digits[(code >> 4) & 0xF];
            out += digits[code & 0xF];
            i += 2;
            break;
        }
        default:
            out += "\\u00";
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
            break;
        }
        // In the surrogate case `i` has already moved past the two trailing bytes.
        plainStart = i + 1;
    }
    flushPlain(text.size());
    out += '"';
}

std::string realText(double value)
{
    char buffer[64];
    // With no precision given, to_chars writes the shortest digits that read back to the same
    // double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, std::size_t(result.ptr - buffer));
    // scientific is [-]d[.ddd]e(+|-)xx
    std::string out;
    std::size_t at = 0;
    if (scientific[0] == '-') {
        out += '-';
        at = 1;
    }
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (std::size_t i = at; i < e; ++i) {
        if (scientific[i] != '.')
            digits += scientific[i];
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
    const int k = int(digits.size());
    // Example: 150.0 is "1.5e+02", giving digits "15", k = 2 and n = 3. The first branch below
    // then writes "150.0".
    const int n = exponent + 1; // the decimal point stands after n digits

    // The sign was written earlier, so negative zero comes out as "-0.0".
    if (digits == "0") {
        out += "0.0";
    } else if (k <= n && n <= 21) {
        out += digits;
        out.append(std::size_t(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, std::size_t(n));
        out += '.';
        out += digits.substr(std::size_t(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(std::size_t(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += n - 1 >= 0 ? '+' : '-';
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

std::string validUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::uint8_t(text[i]) == 0xED && surrogateAt(text, i)) {
            // These are the UTF-8 bytes of U+FFFD; they replace all three surrogate bytes.
            out += "\xEF\xBF\xBD";
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool hasSurrogates(std::string_view text)
{
    // Only positions holding an ED byte are examined, found one after another with find.
    for (std::size_t i = text.find('\xED'); i != std::string_view::npos; i = text.find('\xED', i + 1)) {
        if (surrogateAt(text, i))
            return true;
    }
    return false;
}

} // namespace JsonText
