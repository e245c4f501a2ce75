/*
 * Builds the packages that the import and command-line tests read, using the same PackageMaker
 * code a producer uses. document parses a fixed two-table document and puts the Base64 picture
 * into its one image entry; package seals and encrypts a document with the shared passphrase.
 * sealed and envelope expose those two steps separately, so a test can change the sealed JSON
 * after its checksum is set and then encrypt it. withEnvelopeMember, writeFile and fileDigest
 * serve tests that damage the outer file or check that a database file is unchanged.
 */
#include "PackageFixture.h"

#include "PackageMaker.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

namespace PackageFixture {

OrderedJson document()
{
    // The two questions name one picture, once with a leading slash, and the students give status
    // as 1 and as true, so imports meet both forms.
    OrderedJson document = OrderedJson::parse(R"j({
  "status": "success",
  "package": {"package_version": 1, "database_version": 1, "package_id": "PKG-2024-001", "school": "Kestrova"},
  "schema": {
    "students": {
      "columns": [
        {"name": "student_id", "data_type": "int(11)", "nullable": false, "extra": "auto_increment"},
        {"name": "full_name", "data_type": "varchar(100)", "nullable": false},
        {"name": "registration_number", "data_type": "varchar(20)", "nullable": true},
        {"name": "status", "data_type": "tinyint(1)", "nullable": false, "default": "1"}
      ],
      "primary_key": ["student_id"],
      "indexes": [{"name": "students_reg", "columns": [{"name": "registration_number"}], "unique": true}]
    },
    "questions": {
      "columns": [
        {"name": "id", "data_type": "int(11)", "extra": "auto_increment"},
        {"name": "question", "data_type": "text", "nullable": true},
        {"name": "image", "data_type": "varchar(255)", "nullable": true}
      ],
      "primary_key": ["id"]
    }
  },
  "data": {
    "students": [
      {"student_id": 1, "full_name": "Ada Obi", "registration_number": "KST/001", "status": 1},
      {"student_id": 2, "full_name": "Bola Ade", "registration_number": "KST/002", "status": true}
    ],
    "questions": [
      {"id": 1, "question": "What is \\(x^2\\) when x = 3?", "image": "uploads/questions/q12.png"},
      {"id": 2, "question": "Name the shape.", "image": "/uploads/questions/q12.png"},
      {"id": 3, "question": "No picture", "image": null}
    ]
  },
  "question_images": {"images": [{"path": "uploads/questions/q12.png", "contents": ""}]}
})j");
    // The image contents are left empty in the literal and filled in here from pixelPng.
    document["question_images"]["images"][0]["contents"] = pixelPng;
    return document;
}

std::string package(const OrderedJson &document)
{
    // dump writes the document compactly; makePackage seals it and encrypts it with the shared
    // passphrase.
    return PackageMaker::makePackage(document.dump(), passphrase);
}

std::string envelope(const std::string &plaintext, const QByteArray &key)
{
    return PackageMaker::envelope(plaintext, key);
}

std::string withEnvelopeMember(
    const std::string &packageBytes, const std::string &key, const OrderedJson &value)
{
    // packageBytes must be the JSON envelope, and the whole envelope is written out again after
    // the one member is replaced or added.
    OrderedJson envelope = OrderedJson::parse(packageBytes);
    envelope[key] = value;
    return envelope.dump();
}

OrderedJson sealed(const OrderedJson &document)
{
    // sealDocument returns the plaintext with its checksum filled in; parsing it back lets a test
    // change fields so that the carried checksum no longer matches.
    return OrderedJson::parse(PackageMaker::sealDocument(document.dump()));
}

void writeFile(const QString &path, const std::string &bytes)
{
    QFile file(path);
    // The file's error text becomes the failure message if the file can't be opened for writing.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    file.write(bytes.data(), qint64(bytes.size()));
}

QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    // An absent or unreadable file gives an empty digest, so two missing files compare equal.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Raw SHA-256 bytes of the whole file, not hex.
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace PackageFixture
