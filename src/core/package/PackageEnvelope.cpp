/*
 * Reads a package file's envelope through PackageDocument and checks it in a fixed order: the root
 * must be an object, then "format", "format_version" and "algorithm", each failed check throwing
 * its own message. The "iv" and "tag" are copied out as text at read time. The parsed document
 * stays held, so that takeCiphertext can later locate the ciphertext inside the file's bytes and
 * hand both over.
 */
#include "PackageEnvelope.h"

#include "Conversions.h"
#include "Error.h"

PackageEnvelope::PackageEnvelope(PackageDocument document) : m_document(std::move(document)) { }

qint64 PackageEnvelope::wholeNumber(const PackageValue &value)
{
    // Any value has a text form, so a version that is true, an array or missing yields "true",
    // "[...]" or "null"; those fail to parse and are reported as version 0.
    return parseInteger(value.text()).value_or(0);
}

PackageEnvelope PackageEnvelope::read(PackageBuffer fileBytes)
{
    PackageEnvelope envelope(PackageDocument::read(std::move(fileBytes)));
    const PackageValue root = envelope.m_document.root();
    if (!root.isObject())
        throw KestrovaError(QStringLiteral("Invalid VQD package format."));
    if (!root.member("format").equals("VQD"))
        throw KestrovaError(QStringLiteral("This is not a valid Kestrova package."));
    // The comparison goes through the text form, so the string "1" is accepted as readily as the
    // number 1.
    const qint64 version = wholeNumber(root.member("format_version"));
    if (version != 1)
        throw KestrovaError(QStringLiteral("Unsupported package format version: %1").arg(version));
    if (!root.member("algorithm").equals("AES-256-GCM"))
        throw KestrovaError(QStringLiteral("Unsupported encryption algorithm."));
    envelope.m_iv = root.member("iv").textUtf8();
    envelope.m_tag = root.member("tag").textUtf8();
    return envelope;
}

PackageEnvelope::Ciphertext PackageEnvelope::takeCiphertext()
{
    const PackageValue value = m_document.root().member("ciphertext");
    // A ciphertext that is no string is replaced by its text form in a fresh buffer covering all
    // of it; a missing member gives the four bytes "null".
    if (!value.isString()) {
        const std::string text = value.textUtf8();
        return Ciphertext { PackageBuffer(text), 0, text.size(), false };
    }
    Ciphertext ciphertext;
    // Offset, length and escape flag are all read while the document still holds its text;
    // releaseText comes last because it leaves the envelope empty.
    ciphertext.offset = m_document.rawOffset(value);
    ciphertext.length = value.rawString().size();
    ciphertext.escaped = value.hasEscapes();
    ciphertext.bytes = m_document.releaseText();
    return ciphertext;
}
