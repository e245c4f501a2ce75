// The package pass phrase of this installation: the secret shared with the school's
// online system from which the package key is derived.
//
// It is kept in the file "package-passphrase" in the data folder, readable only by its
// owner, and never in the preference store. The environment variable
// KESTROVA_PACKAGE_PASSPHRASE overrides the file, and an override set by the program
// (kestrova-cli --passphrase-file) overrides both. The pass phrase is never written to
// the log or shown.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class PackagePassphrase
{
public:
    static QString filePath();
    // The pass phrase in force; nothing when none is configured.
    static std::optional<QByteArray> value();
    // Replaces the file (owner read and write only). Throws KestrovaError.
    static void save(const QByteArray &passphrase);
    static void setOverride(const std::optional<QByteArray> &passphrase);
    // Reads a pass phrase file: its first line, without the line break. Throws
    // KestrovaError when the file cannot be read.
    static QByteArray readFile(const QString &path);

    static QString notConfiguredMessage();
};
