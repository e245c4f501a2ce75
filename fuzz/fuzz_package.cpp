// Feeds arbitrary bytes to the package reader. The first byte chooses the way in:
//   even: the bytes are a package file: envelope checks, then decryption;
//   odd:  the bytes are a decrypted document: document reader, validation, checksum,
//         and a package sealed from it must read back with a matching checksum.
#include "DatabasePackageImporter.h"
#include "Error.h"
#include "PackageChecksum.h"
#include "PackageDocument.h"
#include "PackageEnvelope.h"
#include "PackageMaker.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

const QByteArray passphrase = QByteArrayLiteral("fuzzing pass phrase");

void readPackageFile(std::string_view bytes)
{
    try {
        PackageEnvelope envelope = PackageEnvelope::read(PackageBuffer(bytes));
        DatabasePackageImporter::decryptPackage(std::move(envelope), passphrase);
    } catch (const KestrovaError &) { }
}

void readDocument(std::string_view bytes)
{
    try {
        const PackageDocument document = PackageDocument::read(bytes);
        const PackageValue root = document.root();
        root.text();
        if (!root.isObject())
            return;
        try {
            DatabasePackageImporter::validatePackage(document);
        } catch (const KestrovaError &) { }
        DatabasePackageImporter::verifyChecksum(document);
        const std::string checksum = PackageChecksum::compute(root);

        // Sealing writes the document in canonical form: reading it back must give the
        // same checksum, and the sealed text carries it.
        const std::string sealed = PackageMaker::sealDocument(bytes);
        const PackageDocument again = PackageDocument::read(sealed);
        if (PackageChecksum::compute(again.root()) != checksum
            || !DatabasePackageImporter::verifyChecksum(again))
            std::abort();
    } catch (const KestrovaError &) { }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char *>(data) + 1, size - 1);
    if (data[0] % 2 == 0)
        readPackageFile(bytes);
    else
        readDocument(bytes);
    return 0;
}
