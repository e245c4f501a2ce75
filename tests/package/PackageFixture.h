// Packages for the import tests, built with the project's own package-making code.
#pragma once

#include "JsonOutput.h"

#include <QByteArray>
#include <QString>
#include <string>

namespace PackageFixture {

inline const QByteArray passphrase
    = QByteArrayLiteral("correct horse battery staple, the school's shared secret");

// A small valid document: students and questions with a picture.
OrderedJson document();
// The document sealed (checksum filled in) and encrypted with `passphrase`.
std::string package(const OrderedJson &document);
// An envelope around `plaintext`, encrypted with `key`.
std::string envelope(const std::string &plaintext, const QByteArray &key = passphrase);
// A package file's bytes with one envelope member replaced.
std::string withEnvelopeMember(
    const std::string &packageBytes, const std::string &key, const OrderedJson &value);
// The sealed plaintext as JSON, to be altered after its checksum was computed.
OrderedJson sealed(const OrderedJson &document);

// A one-pixel PNG in Base64.
inline const char *pixelPng
    = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

// Writes `bytes` to `path`.
void writeFile(const QString &path, const std::string &bytes);
QByteArray fileDigest(const QString &path);

} // namespace PackageFixture
