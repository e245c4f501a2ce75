// Base64 in the standard alphabet of RFC 4648, with padding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Base64 {

// Decodes `length` characters at `data` into the same place (the bytes are never
// longer than the text) and answers the number of bytes; nothing when the text is not
// Base64: a character outside the alphabet, a length that is no multiple of four, or
// padding anywhere but at the end.
std::optional<std::size_t> decodeInPlace(char *data, std::size_t length);
// The same, writing the bytes to `out` (room for length / 4 * 3 bytes; may be `text`).
std::optional<std::size_t> decodeTo(const char *text, std::size_t length, char *out);
std::optional<std::string> decode(std::string_view text);

std::string encode(std::string_view bytes);

} // namespace Base64
