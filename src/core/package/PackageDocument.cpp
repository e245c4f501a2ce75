#include "PackageDocument.h"

#include "PackageDocumentReader.h"

PackageDocument PackageDocument::read(std::string text, std::size_t offset, std::size_t length)
{
    PackageDocument document;
    document.m_text = std::move(text);
    PackageDocumentReader(document, offset, length).read();
    return document;
}

PackageDocument PackageDocument::read(std::string text)
{
    const std::size_t length = text.size();
    return read(std::move(text), 0, length);
}

std::string PackageDocument::releaseText()
{
    m_chunks.clear();
    m_size = 0;
    m_redirects.clear();
    return std::move(m_text);
}

std::size_t PackageDocument::rawOffset(const PackageValue &value) const
{
    return std::size_t(stringAt(value.m_position).data() - m_text.data());
}

void PackageDocument::append(std::uint64_t word)
{
    if ((m_size & (chunkSize - 1)) == 0)
        m_chunks.push_back(std::make_unique_for_overwrite<std::uint64_t[]>(chunkSize));
    wordRef(m_size) = word;
    ++m_size;
}

std::uint64_t PackageDocument::next(std::uint64_t position) const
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

std::uint64_t PackageDocument::valueOfKey(std::uint64_t position) const
{
    return position + ((flagsOf(word(position)) & FlagWide) ? 2 : 1);
}

std::string_view PackageDocument::stringAt(std::uint64_t position) const
{
    const std::uint64_t head = word(position);
    const std::uint64_t payload = head & payloadMask;
    if (flagsOf(head) & FlagWide)
        return std::string_view(m_text.data() + word(position + 1), payload);
    return std::string_view(m_text.data() + (payload >> 24), payload & ((std::uint64_t(1) << 24) - 1));
}
