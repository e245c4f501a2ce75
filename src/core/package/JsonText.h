// Texts and numbers of JSON as the package format writes them.
#pragma once

#include <string>
#include <string_view>

namespace JsonText {

// Decodes the raw text between the quotation marks of a checked JSON string. An
// unpaired surrogate escape becomes its three-byte generalised UTF-8 form.
std::string decodeString(std::string_view raw);

// Appends `text` (UTF-8, unpaired surrogates in generalised form) as a quoted JSON
// string in the canonical form: only the quotation mark, the backslash, control
// characters and unpaired surrogates are escaped.
void appendCanonicalString(std::string &out, std::string_view text);

// The canonical text of a real: the shortest form that reads back to the same double,
// plain from 1e-6 up to below 1e21 and with an exponent ("1e+21", "1.5e-7") outside,
// keeping ".0" on a value without a fraction.
std::string realText(double value);

// `text` with every unpaired surrogate replaced by U+FFFD, so that it is valid UTF-8.
std::string validUtf8(std::string_view text);
// True when `text` holds an unpaired surrogate in generalised form.
bool hasSurrogates(std::string_view text);

} // namespace JsonText
