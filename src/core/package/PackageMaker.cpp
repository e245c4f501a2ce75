/*
 * Produces package files in two stages. sealDocument reparses a document and computes a checksum
 * over its root. It then rewrites the document compactly through CanonicalJsonWriter, with that
 * checksum placed in the "package" header object. envelope encrypts the sealed text and writes the
 * IV, tag and ciphertext in Base64 inside a fixed JSON envelope. The anonymous writeHeader does
 * the header rewrite for sealDocument.
 */
#include "PackageMaker.h"

#include "Base64.h"
#include "CanonicalJsonWriter.h"
#include "Error.h"
#include "PackageChecksum.h"
#include "PackageCipher.h"
#include "PackageDocument.h"

namespace {

// Copies the header's members in order, replacing the value of a "checksum" member, or appending
// one last when there is none. A missing or non-object header has an empty member range, so it
// comes out as {"checksum":"..."}.
void writeHeader(CanonicalJsonWriter &writer, const PackageValue &header, const std::string &checksum)
{
    writer.writeRaw("{");
    bool first = true;
    bool written = false;
    for (const PackageValue::Member member : header.members()) {
        if (!first)
            writer.writeRaw(",");
        first = false;
        writer.write(member.key);
        writer.writeRaw(":");
        // The document's own checksum value is never copied; only the freshly computed one is
        // written.
        if (member.key.equals("checksum")) {
            writer.writeString(checksum);
            written = true;
        } else {
            writer.write(member.value);
        }
    }
    if (!written) {
        if (!first)
            writer.writeRaw(",");
        writer.writeRaw("\"checksum\":");
        writer.writeString(checksum);
    }
    writer.writeRaw("}");
}

} // namespace

namespace PackageMaker {

std::string sealDocument(std::string_view documentText)
{
    const PackageDocument document = PackageDocument::read(documentText);
    const PackageValue root = document.root();
    if (!root.isObject())
        throw KestrovaError(QStringLiteral("The document is not a JSON object."));
    // The checksum is taken from the parsed root before anything is written, so the rewritten text
    // never feeds into it.
    const std::string checksum = PackageChecksum::compute(root);

    std::string out;
    CanonicalJsonWriter writer([&out](std::string_view piece) { out.append(piece); });
    writer.writeRaw("{");
    bool first = true;
    bool hasHeader = false;
    for (const PackageValue::Member member : root.members()) {
        if (!first)
            writer.writeRaw(",");
        first = false;
        writer.write(member.key);
        writer.writeRaw(":");
        // A "package" member that is no object, such as "package": 5, is still replaced by an
        // object holding only the checksum.
        if (member.key.equals("package")) {
            writeHeader(writer, member.value, checksum);
            hasHeader = true;
        } else {
            writer.write(member.value);
        }
    }
    // The root had no "package" key, so the header is appended as the last member, after a comma
    // unless the root was empty.
    if (!hasHeader) {
        if (!first)
            writer.writeRaw(",");
        writer.writeRaw("\"package\":");
        writeHeader(writer, PackageValue(), checksum);
    }
    writer.writeRaw("}");
    // flush comes last, so that every piece has reached `out` through the callback before `out` is
    // returned.
    writer.flush();
    return out;
}

std::string envelope(std::string_view plaintext, const QByteArray &passphrase, std::string iv)
{
    const PackageCipher::Sealed sealed = PackageCipher::encrypt(plaintext, passphrase, std::move(iv));
    // The fixed keys and values are exactly those that PackageEnvelope::read checks: format "VQD",
    // format_version 1 and "AES-256-GCM".
    std::string out = "{\"format\":\"VQD\",\"format_version\":1,\"algorithm\":\"AES-256-GCM\",\"iv\":\"";
    out += Base64::encode(sealed.iv);
    out += "\",\"tag\":\"";
    out += Base64::encode(sealed.tag);
    out += "\",\"ciphertext\":\"";
    out += Base64::encode(sealed.ciphertext);
    out += "\"}";
    return out;
}

std::string makePackage(std::string_view documentText, const QByteArray &passphrase)
{
    // Leaves `iv` at its empty default, so a random IV is used.
    return envelope(sealDocument(documentText), passphrase);
}

} // namespace PackageMaker
