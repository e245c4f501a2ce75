// Builds database packages from plain documents, as the school's online system does:
// for the online system's developers (kestrova-cli package make), the demo school and
// the tests.
#pragma once

#include <QByteArray>
#include <string>

namespace PackageMaker {

// The document (a JSON object) written compactly with its header's "checksum" set to
// the checksum of its contents; a document without a header gets one holding only the
// checksum. Throws KestrovaError when the document is no JSON object.
std::string sealDocument(std::string_view documentText);

// The package file: the envelope around `plaintext` encrypted with `passphrase` and a
// random 12-byte IV (or `iv` when given).
std::string envelope(std::string_view plaintext, const QByteArray &passphrase, std::string iv = {});

// sealDocument followed by envelope.
std::string makePackage(std::string_view documentText, const QByteArray &passphrase);

} // namespace PackageMaker
