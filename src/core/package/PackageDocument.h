// A JSON document read for a database package, held compactly: the document's own text
// plus a tape of 64-bit words that describe its values. Texts and keys are not copied;
// they point into the text and are decoded when asked for. Numbers keep the
// integer/real distinction of the text.
//
// The reader is strict JSON (RFC 8259) over UTF-8: malformed UTF-8, control characters
// inside texts, numbers beyond the range of a double and nesting deeper than
// maxDepth levels are refused with a KestrovaError that says where.
#pragma once

#include "PackageBuffer.h"
#include "PackageValue.h"

#include <string>
#include <unordered_map>
#include <vector>

class PackageDocument
{
public:
    static constexpr int maxDepth = 512;

    // Reads the JSON text that fills `text` from `offset` for `length` bytes; the document
    // keeps `text`. Throws KestrovaError.
    static PackageDocument read(PackageBuffer text, std::size_t offset, std::size_t length);
    static PackageDocument read(PackageBuffer text);
    // Reads a copy of `text`.
    static PackageDocument read(std::string_view text);

    PackageDocument(PackageDocument &&) noexcept = default;
    PackageDocument &operator=(PackageDocument &&) noexcept = default;

    PackageValue root() const { return PackageValue(this, 0); }

    // Hands the text over, leaving the document empty; positions into the text that
    // values gave out stay valid for the caller.
    PackageBuffer releaseText();
    // Byte position of a string value's raw text inside the document's text.
    std::size_t rawOffset(const PackageValue &value) const;

private:
    friend class PackageValue;
    friend class PackageDocumentReader;
    PackageDocument() = default;

    static constexpr unsigned chunkBits = 19;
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
        return m_words[position >> chunkBits][position & (chunkSize - 1)];
    }
    std::uint64_t &wordRef(std::uint64_t position)
    {
        return m_words[position >> chunkBits][position & (chunkSize - 1)];
    }
    static Tag tagOf(std::uint64_t word) { return Tag(word >> 60); }
    static std::uint64_t flagsOf(std::uint64_t word) { return (word >> 56) & 0xF; }
    void append(std::uint64_t word);

    // Position just after the value at `position`.
    std::uint64_t next(std::uint64_t position) const;
    // Position of the value that belongs to the key at `position`.
    std::uint64_t valueOfKey(std::uint64_t position) const;
    std::string_view stringAt(std::uint64_t position) const;

    PackageBuffer m_text;
    std::vector<PackageBuffer> m_chunks;
    std::vector<std::uint64_t *> m_words;
    std::uint64_t m_size = 0;
    std::unordered_map<std::uint64_t, std::uint64_t> m_redirects;
};

// Accessors used for every value of a large document, kept inline.

inline std::uint64_t PackageDocument::next(std::uint64_t position) const
{
    const std::uint64_t head = word(position);
    switch (tagOf(head)) {
    case TagWideInteger:
    case TagReal:
        return position + 2;
    case TagString:
        return position + ((flagsOf(head) & FlagWide) ? 2 : 1);
    case TagArray:
    case TagObject:
        return word(position + 1);
    default:
        return position + 1;
    }
}

inline std::uint64_t PackageDocument::valueOfKey(std::uint64_t position) const
{
    return position + ((flagsOf(word(position)) & FlagWide) ? 2 : 1);
}

inline std::string_view PackageDocument::stringAt(std::uint64_t position) const
{
    const std::uint64_t head = word(position);
    const std::uint64_t payload = head & payloadMask;
    if (flagsOf(head) & FlagWide)
        return std::string_view(m_text.data() + word(position + 1), payload);
    return std::string_view(m_text.data() + (payload >> 24), payload & ((std::uint64_t(1) << 24) - 1));
}

inline PackageValue::Type PackageValue::type() const
{
    if (!m_document)
        return Type::Missing;
    switch (PackageDocument::tagOf(m_document->word(m_position))) {
    case PackageDocument::TagNull:
        return Type::Null;
    case PackageDocument::TagFalse:
    case PackageDocument::TagTrue:
        return Type::Bool;
    case PackageDocument::TagInteger:
    case PackageDocument::TagWideInteger:
    case PackageDocument::TagBigInteger:
        return Type::Integer;
    case PackageDocument::TagReal:
        return Type::Real;
    case PackageDocument::TagString:
        return Type::String;
    case PackageDocument::TagArray:
        return Type::Array;
    case PackageDocument::TagObject:
        return Type::Object;
    }
    return Type::Null;
}

inline bool PackageValue::isTrue() const
{
    return m_document && PackageDocument::tagOf(m_document->word(m_position)) == PackageDocument::TagTrue;
}

inline bool PackageValue::isBigInteger() const
{
    return m_document
        && PackageDocument::tagOf(m_document->word(m_position)) == PackageDocument::TagBigInteger;
}

inline std::string_view PackageValue::rawString() const
{
    if (!m_document)
        return {};
    const auto tag = PackageDocument::tagOf(m_document->word(m_position));
    if (tag != PackageDocument::TagString && tag != PackageDocument::TagBigInteger)
        return {};
    return m_document->stringAt(m_position);
}

inline bool PackageValue::hasEscapes() const
{
    return isString()
        && (PackageDocument::flagsOf(m_document->word(m_position)) & PackageDocument::FlagEscaped);
}

inline PackageValue::Range<PackageValue::MemberIterator> PackageValue::members() const
{
    if (!isObject())
        return { MemberIterator(nullptr, 0, 0), MemberIterator(nullptr, 0, 0) };
    const std::uint64_t end = m_document->word(m_position + 1);
    return { MemberIterator(m_document, m_position + 2, end), MemberIterator(m_document, end, end) };
}

inline PackageValue::Range<PackageValue::ItemIterator> PackageValue::items() const
{
    if (!isArray())
        return { ItemIterator(nullptr, 0), ItemIterator(nullptr, 0) };
    return { ItemIterator(m_document, m_position + 2),
        ItemIterator(m_document, m_document->word(m_position + 1)) };
}

inline PackageValue::MemberIterator::MemberIterator(
    const PackageDocument *document, std::uint64_t position, std::uint64_t end)
    : m_document(document), m_position(position), m_end(end)
{
    skipHidden();
}

inline void PackageValue::MemberIterator::skipHidden()
{
    while (m_position != m_end
        && (PackageDocument::flagsOf(m_document->word(m_position)) & PackageDocument::FlagHidden))
        m_position = m_document->next(m_document->valueOfKey(m_position));
}

inline PackageValue::Member PackageValue::MemberIterator::operator*() const
{
    const std::uint64_t head = m_document->word(m_position);
    std::uint64_t value = m_document->valueOfKey(m_position);
    if (PackageDocument::flagsOf(head) & PackageDocument::FlagRedirected)
        value = m_document->m_redirects.at(m_position);
    return Member { PackageValue(m_document, m_position), PackageValue(m_document, value) };
}

inline PackageValue::MemberIterator &PackageValue::MemberIterator::operator++()
{
    m_position = m_document->next(m_document->valueOfKey(m_position));
    skipHidden();
    return *this;
}

inline PackageValue::ItemIterator &PackageValue::ItemIterator::operator++()
{
    m_position = m_document->next(m_position);
    return *this;
}
