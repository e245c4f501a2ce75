/*
 * Builds documents by handing the text to PackageDocumentReader, and grows the word tape in fixed
 * chunks whose memory keeps its address.
 */
#include "PackageDocument.h"

#include "PackageDocumentReader.h"

PackageDocument PackageDocument::read(PackageBuffer text, std::size_t offset, std::size_t length)
{
    PackageDocument document;
    // Moved in before reading, since the tape records positions inside this buffer.
    document.m_text = std::move(text);
    PackageDocumentReader(document, offset, length).read();
    return document;
}

PackageDocument PackageDocument::read(PackageBuffer text)
{
    const std::size_t length = text.size();
    return read(std::move(text), 0, length);
}

PackageDocument PackageDocument::read(std::string_view text)
{
    return read(PackageBuffer(text));
}

PackageBuffer PackageDocument::releaseText()
{
    m_chunks.clear();
    m_words.clear();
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
    // A new chunk of 2^19 words starts at each multiple of that count: word 524288 opens the
    // second chunk, and earlier words stay where they are.
    if ((m_size & (chunkSize - 1)) == 0) {
        m_chunks.emplace_back(chunkSize * sizeof(std::uint64_t));
        m_words.push_back(reinterpret_cast<std::uint64_t *>(m_chunks.back().data()));
    }
    wordRef(m_size) = word;
    ++m_size;
}
