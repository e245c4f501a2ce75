/*
 * Parses strict JSON into a PackageDocument's tape in one pass. readValue dispatches on the first
 * character to the object, array, string, number and literal readers, which append words as they
 * go. Containers reserve two words first and fill in their count and end position once the closing
 * bracket is read. Strings and big integers are only checked and located, not copied. Keys are
 * collected on m_memberStack so that settleRepeatedKeys can hide repeats when an object closes,
 * and m_lastUniqueKeys carries the key list of the last repeat-free small object on to the next
 * one.
 */
#include "PackageDocumentReader.h"

#include "Error.h"
#include "JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace {

// A string shorter than 2^24 bytes fits its length into the low 24 bits of the payload; longer
// strings take a second word for the offset.
constexpr std::uint64_t shortLengthLimit = std::uint64_t(1) << 24;
// Objects of up to 16 members are checked for repeated keys by comparing pairs; larger ones go
// through a hash map.
constexpr std::uint64_t smallObjectLimit = 16;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr std::uint64_t repeated(std::uint8_t byte)
{
    return 0x0101010101010101ULL * byte;
}

// Whether any byte of `word` is a quotation mark, a backslash, below 0x20 or above 0x7F
// (may also answer true for some plain words, never false for a special one).
bool hasSpecialByte(std::uint64_t word)
{
    const auto hasZero
        = [](std::uint64_t value) { return (value - repeated(0x01)) & ~value & repeated(0x80); };
    // Subtracting 0x20 from each lane borrows into the top bit of lanes below 0x20; masking with
    // the inverted word drops lanes whose top bit was already set.
    const std::uint64_t below = (word - repeated(0x20)) & ~word & repeated(0x80);
    // Bytes from 0x80 up set their top bit directly. A quotation mark or backslash becomes a zero
    // lane after the XOR, which hasZero detects the same way.
    return ((word & repeated(0x80)) | below | hasZero(word ^ repeated('"')) | hasZero(word ^ repeated('\\')))
        != 0;
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

PackageDocumentReader::PackageDocumentReader(
    PackageDocument &document, std::size_t offset, std::size_t length)
    : m_document(document), m_begin(document.m_text.data() + offset), m_at(m_begin), m_end(m_begin + length)
{ }

void PackageDocumentReader::read()
{
    // Offsets are stored in 32 bits of a word (bits 24 to 55 in the short string form), so texts
    // of 4 GiB or more are refused.
    if (m_document.m_text.size() >= (std::uint64_t(1) << 32))
        throw KestrovaError(QStringLiteral("The JSON text is too large."));
    skipWhiteSpace();
    if (m_at == m_end)
        failHere("unexpected end of input");
    readValue(0);
    skipWhiteSpace();
    if (m_at != m_end)
        failHere("unexpected text after the end of the document");
}

void PackageDocumentReader::fail(const QString &what) const
{
    // The position is in bytes from m_begin, not from the buffer start; for an out-of-range
    // number, m_at has been moved back to the number's first byte.
    throw KestrovaError(QStringLiteral("Invalid JSON at position %1: %2.").arg(m_at - m_begin).arg(what));
}

void PackageDocumentReader::failHere(const char *what) const
{
    fail(QString::fromLatin1(what));
}

void PackageDocumentReader::skipWhiteSpace()
{
    while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
        ++m_at;
}

void PackageDocumentReader::readValue(int depth)
{
    switch (*m_at) {
    case '{':
        readObject(depth + 1);
        return;
    case '[':
        readArray(depth + 1);
        return;
    case '"':
        readString();
        return;
    case 't':
        expectWord("true", std::uint64_t(PackageDocument::TagTrue) << 60);
        return;
    case 'f':
        expectWord("false", std::uint64_t(PackageDocument::TagFalse) << 60);
        return;
    case 'n':
        expectWord("null", std::uint64_t(PackageDocument::TagNull) << 60);
        return;
    default:
        if (*m_at == '-' || isDigit(*m_at)) {
            readNumber();
            return;
        }
        failHere("unexpected character");
    }
}

void PackageDocumentReader::expectWord(const char *word, std::uint64_t tagWord)
{
    const std::size_t length = std::strlen(word);
    // The length check comes first so memcmp never reads past the end; for example "tru" at the
    // end of the input fails here.
    if (std::size_t(m_end - m_at) < length || std::memcmp(m_at, word, length) != 0)
        failHere("unexpected character");
    m_at += length;
    m_document.append(tagWord);
}

void PackageDocumentReader::readObject(int depth)
{
    // Nesting is counted per container: 512 levels pass, and the 513th fails.
    if (depth > PackageDocument::maxDepth)
        fail(QStringLiteral("nesting deeper than %1 levels").arg(PackageDocument::maxDepth));
    const std::uint64_t start = m_document.m_size;
    // Two placeholder words for the header, filled in once the count and the end are known.
    m_document.append(0);
    m_document.append(0);
    ++m_at;
    // Nested objects push onto the same stack above this mark and cut it back before returning, so
    // this object's keys stay contiguous.
    const std::size_t firstMember = m_memberStack.size();
    std::uint64_t count = 0;
    skipWhiteSpace();
    if (m_at != m_end && *m_at == '}') {
        ++m_at;
    } else {
        for (;;) {
            skipWhiteSpace();
            if (m_at == m_end || *m_at != '"')
                failHere("expected a member name");
            m_memberStack.push_back(m_document.m_size);
            readString();
            skipWhiteSpace();
            if (m_at == m_end || *m_at != ':')
                failHere("expected ':'");
            ++m_at;
            skipWhiteSpace();
            if (m_at == m_end)
                failHere("unexpected end of input");
            readValue(depth);
            ++count;
            skipWhiteSpace();
            if (m_at == m_end)
                failHere("unexpected end of input");
            if (*m_at == ',') {
                ++m_at;
                continue;
            }
            if (*m_at == '}') {
                ++m_at;
                break;
            }
            failHere("expected ',' or '}'");
        }
    }
    // count can drop here: {"a":1,"a":2} ends with one visible member.
    if (count > 1)
        settleRepeatedKeys(firstMember, count);
    m_memberStack.resize(firstMember);
    m_document.wordRef(start) = (std::uint64_t(PackageDocument::TagObject) << 60) | count;
    m_document.wordRef(start + 1) = m_document.m_size;
}

void PackageDocumentReader::readArray(int depth)
{
    if (depth > PackageDocument::maxDepth)
        fail(QStringLiteral("nesting deeper than %1 levels").arg(PackageDocument::maxDepth));
    const std::uint64_t start = m_document.m_size;
    m_document.append(0);
    m_document.append(0);
    ++m_at;
    std::uint64_t count = 0;
    skipWhiteSpace();
    if (m_at != m_end && *m_at == ']') {
        ++m_at;
    } else {
        for (;;) {
            skipWhiteSpace();
            if (m_at == m_end)
                failHere("unexpected end of input");
            readValue(depth);
            ++count;
            skipWhiteSpace();
            if (m_at == m_end)
                failHere("unexpected end of input");
            if (*m_at == ',') {
                ++m_at;
                continue;
            }
            if (*m_at == ']') {
                ++m_at;
                break;
            }
            failHere("expected ',' or ']'");
        }
    }
    m_document.wordRef(start) = (std::uint64_t(PackageDocument::TagArray) << 60) | count;
    m_document.wordRef(start + 1) = m_document.m_size;
}

void PackageDocumentReader::readString()
{
    ++m_at;
    // The stored text starts after the opening quotation mark and excludes both marks.
    const char *const start = m_at;
    bool escaped = false;
    for (;;) {
        // Eight plain characters at a time: none of them a quotation mark, a backslash, a
        // control character or a byte of a multi-byte sequence.
        while (m_end - m_at >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, m_at, sizeof word);
            // A possible special byte stops the fast scan; the exact checks below then look at one
            // byte at a time.
            if (hasSpecialByte(word))
                break;
            m_at += 8;
        }
        if (m_at == m_end)
            failHere("unterminated string");
        const auto byte = std::uint8_t(*m_at);
        if (byte == '"')
            break;
        if (byte < 0x20)
            failHere("control character in a string");
        // Escapes are checked but not decoded; FlagEscaped marks the string so it is decoded when
        // asked for.
        if (byte == '\\') {
            escaped = true;
            if (m_end - m_at < 2)
                failHere("unterminated string");
            const char kind = m_at[1];
            if (kind == 'u') {
                if (m_end - m_at < 6 || !isHexDigit(m_at[2]) || !isHexDigit(m_at[3]) || !isHexDigit(m_at[4])
                    || !isHexDigit(m_at[5]))
                    failHere("invalid \\u escape");
                m_at += 6;
            } else if (std::strchr("\"\\/bfnrt", kind) != nullptr && kind != '\0') {
                // The kind != '\0' test is needed because strchr also finds the terminating null,
                // so a backslash followed by a zero byte would otherwise pass.
                m_at += 2;
            } else {
                failHere("invalid escape");
            }
            continue;
        }
        if (byte < 0x80) {
            ++m_at;
            continue;
        }
        // A multi-byte UTF-8 sequence: no overlong forms, no surrogates, nothing beyond U+10FFFF.
        int length = 0;
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        if (byte >= 0xC2 && byte <= 0xDF) {
            length = 2;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            length = 3;
            // E0 needs a second byte from A0 up, which refuses overlong three-byte forms.
            if (byte == 0xE0)
                low = 0xA0;
            // ED stops at 9F, which refuses the surrogates U+D800 to U+DFFF.
            if (byte == 0xED)
                high = 0x9F;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4;
            // F0 needs 90 or more, which refuses overlong four-byte forms.
            if (byte == 0xF0)
                low = 0x90;
            // F4 stops at 8F, so nothing beyond U+10FFFF gets through.
            if (byte == 0xF4)
                high = 0x8F;
        } else {
            // Covers stray continuation bytes 80 to BF, the overlong leads C0 and C1, and F5
            // upward.
            failHere("malformed UTF-8");
        }
        if (m_end - m_at < length)
            failHere("malformed UTF-8");
        const auto second = std::uint8_t(m_at[1]);
        if (second < low || second > high)
            failHere("malformed UTF-8");
        for (int i = 2; i < length; ++i) {
            const auto next = std::uint8_t(m_at[i]);
            if (next < 0x80 || next > 0xBF)
                failHere("malformed UTF-8");
        }
        m_at += length;
    }
    const std::uint64_t offset = std::uint64_t(start - m_document.m_text.data());
    const std::uint64_t length = std::uint64_t(m_at - start);
    ++m_at;
    const std::uint64_t flags = escaped ? std::uint64_t(PackageDocument::FlagEscaped) : std::uint64_t(0);
    const std::uint64_t head = std::uint64_t(PackageDocument::TagString) << 60;
    // Example: 5 bytes at offset 100 give the payload (100 << 24) | 5.
    if (length < shortLengthLimit) {
        m_document.append(head | (flags << 56) | (offset << 24) | length);
    } else {
        m_document.append(head | ((flags | PackageDocument::FlagWide) << 56) | length);
        m_document.append(offset);
    }
}

void PackageDocumentReader::readNumber()
{
    const char *const start = m_at;
    if (*m_at == '-')
        ++m_at;
    if (m_at == m_end || !isDigit(*m_at))
        failHere("invalid number");
    // A leading zero is a whole integer part: in "012" only "0" is taken, and the caller then
    // fails on "1".
    if (*m_at == '0') {
        ++m_at;
    } else {
        while (m_at != m_end && isDigit(*m_at))
            ++m_at;
    }
    // A fraction or an exponent makes the number real even when its value is whole, so 1.0 stays a
    // Real.
    bool integer = true;
    if (m_at != m_end && *m_at == '.') {
        integer = false;
        ++m_at;
        if (m_at == m_end || !isDigit(*m_at))
            failHere("invalid number");
        while (m_at != m_end && isDigit(*m_at))
            ++m_at;
    }
    if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
        integer = false;
        ++m_at;
        if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
            ++m_at;
        if (m_at == m_end || !isDigit(*m_at))
            failHere("invalid number");
        while (m_at != m_end && isDigit(*m_at))
            ++m_at;
    }

    if (integer) {
        std::int64_t value = 0;
        // from_chars fails for values outside int64, which then go to the big-integer branch.
        const auto result = std::from_chars(start, m_at, value);
        if (result.ec == std::errc()) {
            constexpr std::int64_t limit = std::int64_t(1) << 55;
            // The inline range is [-2^55, 2^55): 2^55 - 1 stays in one word, while 2^55 takes the
            // wide form.
            if (value >= -limit && value < limit) {
                m_document.append((std::uint64_t(PackageDocument::TagInteger) << 60)
                    | (std::uint64_t(value) & PackageDocument::payloadMask));
            } else {
                m_document.append(std::uint64_t(PackageDocument::TagWideInteger) << 60);
                m_document.append(std::uint64_t(value));
            }
            return;
        }
        // Digits beyond int64, minus sign included, are kept only as a reference into the text.
        const std::uint64_t offset = std::uint64_t(start - m_document.m_text.data());
        m_document.append((std::uint64_t(PackageDocument::TagBigInteger) << 60) | (offset << 24)
            | std::uint64_t(m_at - start));
        return;
    }

    double value = 0;
    const auto result = std::from_chars(start, m_at, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: too small reads as zero, too large is refused.
        const char *digit = start + (*start == '-' ? 1 : 0);
        // scale counts the integer digits after the first non-zero one, less the zeros after the
        // point that come before it: "12.5" gives 1, and "0.001" gives -2.
        long long scale = 0;
        bool seenNonZero = false;
        bool pastPoint = false;
        const char *cursor = digit;
        for (; cursor != m_at && *cursor != 'e' && *cursor != 'E'; ++cursor) {
            if (*cursor == '.') {
                pastPoint = true;
                continue;
            }
            if (!seenNonZero && *cursor == '0') {
                if (pastPoint)
                    --scale;
                continue;
            }
            if (!seenNonZero) {
                seenNonZero = true;
                continue;
            }
            if (!pastPoint)
                ++scale;
        }
        long long exponent = 0;
        if (cursor != m_at) {
            const char *e = cursor + 1;
            const bool negative = *e == '-';
            if (*e == '+' || *e == '-')
                ++e;
            // The exponent stops growing past 100000, which is enough to decide the sign of scale
            // + exponent without overflow.
            for (; e != m_at && exponent < 100000; ++e)
                exponent = exponent * 10 + (*e - '0');
            if (negative)
                exponent = -exponent;
        }
        // Example: "12.5e400" gives 1 + 400 > 0 and is refused, while "0.001e-400" gives -2 - 400
        // and reads as zero.
        if (scale + exponent > 0) {
            // Moved back so that the error names the number's first byte.
            m_at = start;
            failHere("number out of range");
        }
        // The sign survives: "-1e-400" reads as negative zero.
        value = *start == '-' ? -0.0 : 0.0;
    } else if (result.ec != std::errc() || result.ptr != m_at) {
        failHere("invalid number");
    }
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    m_document.append(std::uint64_t(PackageDocument::TagReal) << 60);
    m_document.append(bits);
}

bool PackageDocumentReader::isPlainKey(std::uint64_t position) const
{
    return !(PackageDocument::flagsOf(m_document.word(position)) & PackageDocument::FlagEscaped);
}

std::string PackageDocumentReader::keyText(std::uint64_t position) const
{
    const std::string_view raw = m_document.stringAt(position);
    if (PackageDocument::flagsOf(m_document.word(position)) & PackageDocument::FlagEscaped)
        return JsonText::decodeString(raw);
    return std::string(raw);
}

void PackageDocumentReader::settleRepeatedKeys(std::size_t firstMember, std::uint64_t &count)
{
    // Members are at m_memberStack[firstMember ...]. A repeated key is hidden with its
    // value; its first occurrence is pointed at the last value given.
    const std::size_t total = m_memberStack.size() - firstMember;
    // Hides the later key together with its value during iteration, marks the earlier key as
    // redirected and points it at the later value. Each call removes one visible member.
    const auto markRepeat = [&](std::size_t first, std::size_t repeat) {
        const std::uint64_t firstKey = m_memberStack[firstMember + first];
        const std::uint64_t repeatKey = m_memberStack[firstMember + repeat];
        m_document.wordRef(repeatKey) |= std::uint64_t(PackageDocument::FlagHidden) << 56;
        m_document.wordRef(firstKey) |= std::uint64_t(PackageDocument::FlagRedirected) << 56;
        m_document.m_redirects[firstKey] = m_document.valueOfKey(repeatKey);
        --count;
    };
    if (total <= smallObjectLimit) {
        // Rows of a table mostly repeat the keys of the row before, already found unique.
        if (total == m_lastUniqueKeys.size()) {
            // Compared as raw text, so only unescaped keys can match the cached ones.
            std::size_t same = 0;
            while (same < total && isPlainKey(m_memberStack[firstMember + same])
                && m_document.stringAt(m_memberStack[firstMember + same]) == m_lastUniqueKeys[same])
                ++same;
            // The same keys in the same order as a known repeat-free object means no key can
            // repeat here.
            if (same == total)
                return;
        }
        // Fixed arrays are enough since total is at most 16 here; decoded keeps decoded texts
        // alive for the views in keys.
        std::string decoded[smallObjectLimit];
        std::string_view keys[smallObjectLimit];
        for (std::size_t i = 0; i < total; ++i) {
            const std::uint64_t position = m_memberStack[firstMember + i];
            keys[i] = m_document.stringAt(position);
            if (PackageDocument::flagsOf(m_document.word(position)) & PackageDocument::FlagEscaped) {
                decoded[i] = JsonText::decodeString(keys[i]);
                keys[i] = decoded[i];
            }
            // Hidden earlier keys are skipped, so a third "a" matches the first one and overwrites
            // its redirect. The last value wins: {"a":1,"a":2,"a":3} shows "a" as 3 with a count
            // of 1.
            for (std::size_t j = 0; j < i; ++j) {
                const std::uint64_t earlier = m_document.word(m_memberStack[firstMember + j]);
                if (!(PackageDocument::flagsOf(earlier) & PackageDocument::FlagHidden)
                    && keys[j] == keys[i]) {
                    markRepeat(j, i);
                    break;
                }
            }
        }
        // Cached only when no key repeated and every decoded slot is empty, since views into
        // decoded would not outlive this call.
        if (count == total
            && std::all_of(decoded, decoded + total, [](const std::string &key) { return key.empty(); }))
            m_lastUniqueKeys.assign(keys, keys + total);
        return;
    }
    std::unordered_map<std::string, std::size_t> seen;
    seen.reserve(total);
    for (std::size_t i = 0; i < total; ++i) {
        // emplace keeps the first index for a key, so every repeat is tied to the first
        // occurrence, as in the small path.
        const auto [place, inserted] = seen.emplace(keyText(m_memberStack[firstMember + i]), i);
        if (!inserted)
            markRepeat(place->second, i);
    }
}
