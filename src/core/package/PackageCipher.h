// The package cipher: AES-256-GCM without additional data, keyed with the SHA-256
// digest of the pass phrase, through OpenSSL's EVP interface.
#pragma once

#include <QByteArray>
#include <string>
#include <string_view>

namespace PackageCipher {

constexpr std::size_t tagLength = 16;
constexpr std::size_t ivLength = 12;

std::string sha256(std::string_view bytes);
std::string sha256Hex(std::string_view bytes);

// Decrypts `length` bytes at `data` in place. The whole 16-byte tag is checked before
// the caller may use the bytes: false means the result must be thrown away (a wrong key,
// an altered text, a tag of another length, or any failure of the cipher). An IV of any
// length but zero is accepted as GCM prescribes.
bool decryptInPlace(
    const QByteArray &passphrase, std::string_view iv, std::string_view tag, char *data, std::size_t length);

struct Sealed
{
    std::string iv;
    std::string tag;
    std::string ciphertext;
};
// Encrypts with the given IV, or a random 12-byte one when `iv` is empty. Throws
// KestrovaError when the cipher fails.
Sealed encrypt(std::string_view plaintext, const QByteArray &passphrase, std::string iv = {});

} // namespace PackageCipher
