// A JSON document read for a database package, held compactly: the document's own text
// plus a tape of 64-bit words that describe its values. Texts and keys are not copied;
// they point into the text and are decoded when asked for. Numbers keep the
// integer/real distinction of the text.
//
// The reader is strict JSON (RFC 8259) over UTF-8: malformed UTF-8, control characters
// inside texts, numbers beyond the range of a double and nesting deeper than
// maxDepth levels are refused with a KestrovaError that says where.
#pragma once

#include "PackageValue.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class PackageDocument
{
public:
    static constexpr int maxDepth = 512;

    // Reads the JSON text that fills `text` from `offset` for `length` bytes; the document
    // keeps `text`. Throws KestrovaError.
    static PackageDocument read(std::string text, std::size_t offset, std::size_t length);
    static PackageDocument read(std::string text);

    PackageDocument(PackageDocument &&) noexcept = default;
    PackageDocument &operator=(PackageDocument &&) noexcept = default;

    PackageValue root() const { return PackageValue(this, 0); }

    // Hands the text over, leaving the document empty; positions into the text that
    // values gave out stay valid for the caller.
    std::string releaseText();
    // Byte position of a string value's raw text inside the document's text.
    std::size_t rawOffset(const PackageValue &value) const;

private:
    friend class PackageValue;
    friend class PackageDocumentReader;
    PackageDocument() = default;

    static constexpr unsigned chunkBits = 16;
    static constexpr std::uint64_t chunkSize = std::uint64_t(1) << chunkBits;

    // Word layout: bits 60-63 the tag, bits 56-59 flags, bits 0-55 the payload.
    enum Tag : std::uint64_t {
        TagNull,
        TagFalse,
        TagTrue,
        TagInteger, // payload: the value (56-bit two's complement)
        TagWideInteger, // next word: the value
        TagBigInteger, // a string reference to the digits
        TagReal, // next word: the bits of the double
        TagString, // payload: offset << 24 | length, or with FlagWide length and next word offset
        TagArray, // payload: item count; next word: position after the last item
        TagObject, // payload: member count; next word: position after the last member
    };
    enum Flag : std::uint64_t {
        FlagEscaped = 1,
        FlagWide = 2,
        FlagHidden = 4, // a repeated key (and its value) that an earlier key stands for
        FlagRedirected = 8, // a key whose value is that of a later repetition
    };
    static constexpr std::uint64_t payloadMask = (std::uint64_t(1) << 56) - 1;

    std::uint64_t word(std::uint64_t position) const
    {
        return m_chunks[position >> chunkBits][position & (chunkSize - 1)];
    }
    std::uint64_t &wordRef(std::uint64_t position)
    {
        return m_chunks[position >> chunkBits][position & (chunkSize - 1)];
    }
    static Tag tagOf(std::uint64_t word) { return Tag(word >> 60); }
    static std::uint64_t flagsOf(std::uint64_t word) { return (word >> 56) & 0xF; }
    void append(std::uint64_t word);

    // Position just after the value at `position`.
    std::uint64_t next(std::uint64_t position) const;
    // Position of the value that belongs to the key at `position`.
    std::uint64_t valueOfKey(std::uint64_t position) const;
    std::string_view stringAt(std::uint64_t position) const;

    std::string m_text;
    std::vector<std::unique_ptr<std::uint64_t[]>> m_chunks;
    std::uint64_t m_size = 0;
    std::unordered_map<std::uint64_t, std::uint64_t> m_redirects;
};
