// The envelope of a package file: the JSON object that carries the encrypted document.
#pragma once

#include "PackageDocument.h"

#include <QString>

class PackageEnvelope
{
public:
    // Reads and checks the envelope in the file's bytes (format, version, algorithm).
    // Throws KestrovaError with the message of the first check that fails.
    static PackageEnvelope read(PackageBuffer fileBytes);

    // The envelope's "iv" and "tag" in text form.
    const std::string &ivText() const { return m_iv; }
    const std::string &tagText() const { return m_tag; }
    // Hands over the file's bytes with the place of the ciphertext's Base64 text in them;
    // the envelope is empty afterwards.
    struct Ciphertext
    {
        PackageBuffer bytes;
        std::size_t offset = 0;
        std::size_t length = 0;
        bool escaped = false;
    };
    Ciphertext takeCiphertext();

    // "Unsupported package format version: {version}" and its kin read a version as a
    // whole number: its text form as an integer, 0 when it does not parse.
    static qint64 wholeNumber(const PackageValue &value);

private:
    explicit PackageEnvelope(PackageDocument document);

    PackageDocument m_document;
    std::string m_iv;
    std::string m_tag;
};
