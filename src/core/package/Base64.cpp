/*
 * Decodes and encodes standard padded Base64 through a lookup table that is built at compile time.
 * The decoder turns each group of four characters into three bytes and refuses any character
 * outside the alphabet. It handles the last group apart, because only that group may carry
 * padding. Its output index never passes its input index, so decodeInPlace can write over the text
 * it reads.
 */
#include "Base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every byte maps to -1 except the 64 alphabet characters, which map to their position. This means
// '=' and any other byte read as negative.
constexpr std::array<std::int8_t, 256> decodingTable()
{
    std::array<std::int8_t, 256> table {};
    for (auto &entry : table)
        entry = -1;
    for (int i = 0; i < 64; ++i)
        table[std::uint8_t(alphabet[i])] = std::int8_t(i);
    return table;
}

constexpr auto table = decodingTable();

} // namespace

namespace Base64 {

std::optional<std::size_t> decodeInPlace(char *data, std::size_t length)
{
    // The write never overtakes the read: group k is read from bytes 4k to 4k+3 and written to
    // bytes 3k to 3k+2.
    return decodeTo(data, length, data);
}

std::optional<std::size_t> decodeTo(const char *data, std::size_t length, char *target)
{
    // A length that is not a multiple of four is refused before any byte is written.
    if (length % 4 != 0)
        return std::nullopt;
    // Without this return, full below would wrap around on an empty text.
    if (length == 0)
        return 0;
    // Every group but the last holds four characters of the alphabet.
    const auto *text = reinterpret_cast<const std::uint8_t *>(data);
    const std::size_t full = length - 4;
    std::size_t out = 0;
    for (std::size_t at = 0; at < full; at += 4) {
        const std::int32_t a = table[text[at]];
        const std::int32_t b = table[text[at + 1]];
        const std::int32_t c = table[text[at + 2]];
        const std::int32_t d = table[text[at + 3]];
        // The OR is negative exactly when one of the four values is -1, so a single test covers
        // the whole group.
        if ((a | b | c | d) < 0)
            return std::nullopt;
        // The four 6-bit values are packed into 24 bits. For example "AAAB" gives a, b and c as 0
        // and d as 1, so the group is 1 and the bytes are 0, 0, 1.
        const std::uint32_t group = (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12)
            | (std::uint32_t(c) << 6) | std::uint32_t(d);
        target[out] = char(group >> 16);
        target[out + 1] = char((group >> 8) & 0xFF);
        target[out + 2] = char(group & 0xFF);
        out += 3;
    }
    // The last group may end in one or two padding characters.
    const int padding = text[full + 3] == '=' ? (text[full + 2] == '=' ? 2 : 1) : 0;
    std::uint32_t group = 0;
    for (int i = 0; i < 4; ++i) {
        std::int8_t value = 0;
        // Padded positions add zero bits, so the group is still shifted to 24 bits before its
        // bytes are taken.
        if (i < 4 - padding) {
            value = table[text[full + std::size_t(i)]];
            if (value < 0)
                return std::nullopt;
        }
        group = (group << 6) | std::uint32_t(value);
    }
    // With no padding three bytes come out, with one padding two bytes, and with two paddings one
    // byte. For example "QQ==" yields a single byte.
    target[out++] = char(group >> 16);
    if (padding < 2)
        target[out++] = char((group >> 8) & 0xFF);
    if (padding < 1)
        target[out++] = char(group & 0xFF);
    return out;
}

std::optional<std::string> decode(std::string_view text)
{
    std::string bytes(text);
    const auto size = decodeInPlace(bytes.data(), bytes.size());
    if (!size)
        return std::nullopt;
    bytes.resize(*size);
    return bytes;
}

std::string encode(std::string_view bytes)
{
    std::string out;
    // Every started group of three bytes takes four characters, so 4 bytes reserve (4 + 2) / 3 * 4
    // = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t at = 0;
    for (; at + 3 <= bytes.size(); at += 3) {
        const std::uint32_t group = (std::uint32_t(std::uint8_t(bytes[at])) << 16)
            | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 8) | std::uint8_t(bytes[at + 2]);
        out += alphabet[group >> 18];
        out += alphabet[(group >> 12) & 63];
        out += alphabet[(group >> 6) & 63];
        out += alphabet[group & 63];
    }
    // One leftover byte gives two characters and "==". Two leftover bytes give three characters
    // and "=".
    const std::size_t rest = bytes.size() - at;
    if (rest > 0) {
        std::uint32_t group = std::uint32_t(std::uint8_t(bytes[at])) << 16;
        if (rest == 2)
            group |= std::uint32_t(std::uint8_t(bytes[at + 1])) << 8;
        out += alphabet[group >> 18];
        out += alphabet[(group >> 12) & 63];
        out += rest == 2 ? alphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

} // namespace Base64
