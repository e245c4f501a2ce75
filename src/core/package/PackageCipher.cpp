/*
 * Wraps OpenSSL's EVP interface for SHA-256 digests and AES-256-GCM. The key is always the 32-byte
 * digest of the pass phrase. Decryption works in place and reports any failure as false, while
 * encryption builds a new Sealed record and throws on failure. Both feed the text in pieces of at
 * most 1 GiB so that each length fits an int.
 */
#include "PackageCipher.h"

#include "Error.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// EVP lengths are ints: long texts go through in pieces.
constexpr std::size_t pieceSize = std::size_t(1) << 30;

std::string keyOf(const QByteArray &passphrase)
{
    // 32 bytes, the key length AES-256 needs.
    return PackageCipher::sha256(std::string_view(passphrase.constData(), std::size_t(passphrase.size())));
}

const auto *bytesOf(std::string_view text)
{
    return reinterpret_cast<const unsigned char *>(text.data());
}

} // namespace

namespace PackageCipher {

std::string sha256(std::string_view bytes)
{
    std::string digest(32, '\0');
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), reinterpret_cast<unsigned char *>(digest.data()), &size,
            EVP_sha256(), nullptr)
        != 1)
        throw KestrovaError(QStringLiteral("SHA-256 is not available."));
    return digest;
}

std::string sha256Hex(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : sha256(bytes)) {
        hex += digits[std::uint8_t(byte) >> 4];
        hex += digits[std::uint8_t(byte) & 0xF];
    }
    return hex;
}

bool decryptInPlace(
    const QByteArray &passphrase, std::string_view iv, std::string_view tag, char *data, std::size_t length)
{
    // Rejected up front: GCM needs a non-empty IV, and any tag other than 16 bytes is refused.
    if (tag.size() != tagLength || iv.empty())
        return false;
    const std::string key = keyOf(passphrase);
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // The cipher is chosen first without key or IV, so that the IV length can be set before the IV
    // itself is given.
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1)
        return false;
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, int(iv.size()), nullptr) != 1)
        return false;
    if (EVP_DecryptInit_ex(context.get(), nullptr, nullptr, bytesOf(key), bytesOf(iv)) != 1)
        return false;
    auto *bytes = reinterpret_cast<unsigned char *>(data);
    for (std::size_t at = 0; at < length; at += pieceSize) {
        // For example 2.5 GiB goes through as 1 GiB, 1 GiB and 0.5 GiB.
        const int piece = int(std::min(pieceSize, length - at));
        int written = 0;
        // GCM is a stream mode, so each piece yields exactly as many bytes as it takes; anything
        // else counts as failure.
        if (EVP_DecryptUpdate(context.get(), bytes + at, &written, bytes + at, piece) != 1
            || written != piece)
            return false;
    }
    // Copied because the control call takes a writable pointer.
    std::string expected(tag);
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, int(tagLength), expected.data()) != 1)
        return false;
    // GCM produces no further bytes at the end, so nothing is written at bytes + length.
    int finalLength = 0;
    // Compares the computed tag with the expected one in constant time.
    return EVP_DecryptFinal_ex(context.get(), bytes + length, &finalLength) == 1;
}

Sealed encrypt(std::string_view plaintext, const QByteArray &passphrase, std::string iv)
{
    const auto failure = [] { return KestrovaError(QStringLiteral("Unable to encrypt the package.")); };
    if (iv.empty()) {
        // A 12-byte IV from the random source, the length used for generated IVs.
        iv.resize(ivLength);
        if (RAND_bytes(reinterpret_cast<unsigned char *>(iv.data()), int(ivLength)) != 1)
            throw failure();
    }
    const std::string key = keyOf(passphrase);
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, int(iv.size()), nullptr) != 1
        || EVP_EncryptInit_ex(context.get(), nullptr, nullptr, bytesOf(key), bytesOf(iv)) != 1)
        throw failure();
    Sealed sealed;
    sealed.iv = iv;
    // GCM output has exactly the plaintext's length; the tag is kept apart.
    sealed.ciphertext.resize(plaintext.size());
    auto *out = reinterpret_cast<unsigned char *>(sealed.ciphertext.data());
    for (std::size_t at = 0; at < plaintext.size(); at += pieceSize) {
        const int piece = int(std::min(pieceSize, plaintext.size() - at));
        int written = 0;
        if (EVP_EncryptUpdate(context.get(), out + at, &written, bytesOf(plaintext) + at, piece) != 1)
            throw failure();
    }
    int finalLength = 0;
    if (EVP_EncryptFinal_ex(context.get(), out + plaintext.size(), &finalLength) != 1)
        throw failure();
    // The tag can only be fetched after the final call.
    sealed.tag.resize(tagLength);
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, int(tagLength), sealed.tag.data()) != 1)
        throw failure();
    return sealed;
}

} // namespace PackageCipher
