// Writes package values in the canonical JSON form on which the package checksum is
// computed: no white space, members in document order, texts with only the quotation
// mark, the backslash, control characters and unpaired surrogates escaped, integers as
// written, reals in their shortest form (JsonText::realText).
//
// Output is gathered in a buffer and handed to the sink in pieces, so that a large
// document can be digested without holding its whole canonical text.
#pragma once

#include "PackageValue.h"

#include <functional>
#include <string>

class CanonicalJsonWriter
{
public:
    using Sink = std::function<void(std::string_view)>;

    explicit CanonicalJsonWriter(Sink sink);
    ~CanonicalJsonWriter();
    CanonicalJsonWriter(const CanonicalJsonWriter &) = delete;
    CanonicalJsonWriter &operator=(const CanonicalJsonWriter &) = delete;

    void write(const PackageValue &value);
    void writeString(std::string_view text);
    void writeRaw(std::string_view text);
    // Hands everything written so far to the sink.
    void flush();

    // The canonical text of one value.
    static std::string text(const PackageValue &value);

private:
    void writeStringValue(const PackageValue &value);
    void flushWhenFull();

    Sink m_sink;
    std::string m_buffer;
};
