// The package checksum: SHA-256 over the canonical JSON form of
// {"package": header without "checksum" and "package_id", "schema", "data",
//  "question_images"}, as 64 lower-case hexadecimal digits. The package producer
// computes the same value; both must agree byte for byte.
#pragma once

#include "PackageValue.h"

#include <string>

namespace PackageChecksum {

// The checksum of a decrypted document (a JSON object). A missing or null header
// counts as an empty object, a missing "question_images" is written as null.
std::string compute(const PackageValue &document);

// The canonical text that compute() digests.
std::string canonicalText(const PackageValue &document);

} // namespace PackageChecksum
