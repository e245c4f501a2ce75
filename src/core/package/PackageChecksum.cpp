/*
 * Builds the canonical text that the checksum covers, and either digests it with SHA-256 as it is
 * written or collects it into a string. Both paths share writeChecksummed, so the digest always
 * covers exactly the text that canonicalText returns.
 */
#include "PackageChecksum.h"

#include "CanonicalJsonWriter.h"
#include "Error.h"

#include <openssl/evp.h>

#include <memory>

namespace {

void writeChecksummed(CanonicalJsonWriter &writer, const PackageValue &document)
{
    // The top-level keys come out in this fixed order whatever their order in the document. Header
    // members keep document order, and a repeated key gives its last value.
    writer.writeRaw("{\"package\":{");
    bool first = true;
    for (const PackageValue::Member member : document.member("package").members()) {
        if (member.key.equals("checksum") || member.key.equals("package_id"))
            continue;
        if (!first)
            writer.writeRaw(",");
        first = false;
        writer.write(member.key);
        writer.writeRaw(":");
        writer.write(member.value);
    }
    writer.writeRaw("},\"schema\":");
    writer.write(document.member("schema"));
    writer.writeRaw(",\"data\":");
    writer.write(document.member("data"));
    writer.writeRaw(",\"question_images\":");
    writer.write(document.member("question_images"));
    writer.writeRaw("}");
    writer.flush();
}

} // namespace

namespace PackageChecksum {

std::string compute(const PackageValue &document)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        throw KestrovaError(QStringLiteral("SHA-256 is not available."));
    {
        // Each piece the writer emits goes straight into the digest, so the canonical text is
        // never held whole.
        CanonicalJsonWriter writer([&context](std::string_view piece) {
            EVP_DigestUpdate(context.get(), piece.data(), piece.size());
        });
        writeChecksummed(writer, document);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(context.get(), digest, &size);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // Two lower-case digits per byte, high half first: 0x3A becomes "3a", and 32 bytes give 64
    // digits.
    for (unsigned int i = 0; i < size; ++i) {
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 0xF];
    }
    return hex;
}

std::string canonicalText(const PackageValue &document)
{
    std::string out;
    CanonicalJsonWriter writer([&out](std::string_view piece) { out.append(piece); });
    writeChecksummed(writer, document);
    return out;
}

} // namespace PackageChecksum
