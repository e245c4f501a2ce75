// The JSON reader behind PackageDocument::read: one pass of recursive descent that
// writes the document's tape and settles repeated keys when an object closes.
#pragma once

#include "PackageDocument.h"

#include <QString>

class PackageDocumentReader
{
public:
    PackageDocumentReader(PackageDocument &document, std::size_t offset, std::size_t length);
    void read();

private:
    [[noreturn]] void fail(const QString &what) const;
    [[noreturn]] void failHere(const char *what) const;
    void skipWhiteSpace();
    void readValue(int depth);
    void readObject(int depth);
    void readArray(int depth);
    // Reads a string starting at the opening quotation mark and appends its words.
    void readString();
    void readNumber();
    void expectWord(const char *word, std::uint64_t tagWord);
    void settleRepeatedKeys(std::size_t firstMember, std::uint64_t &count);
    std::string keyText(std::uint64_t position) const;
    bool isPlainKey(std::uint64_t position) const;

    PackageDocument &m_document;
    const char *m_begin;
    const char *m_at;
    const char *m_end;
    std::vector<std::uint64_t> m_memberStack;
    // The keys of the last small object found without repeated keys (none escaped).
    std::vector<std::string_view> m_lastUniqueKeys;
};
