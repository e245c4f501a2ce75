// The package pass phrase as the settings page sees it: whether one is configured, and
// storing a new one. It lives in the file "package-passphrase" in the data folder (UTF-8,
// no trailing newline, readable and writable by the owner only); the environment variable
// KESTROVA_PACKAGE_PASSPHRASE, when set, takes its place.
#pragma once

#include <QString>

namespace PassphraseSetting {

inline constexpr auto fileName = "package-passphrase";
inline constexpr auto environmentVariable = "KESTROVA_PACKAGE_PASSPHRASE";

QString filePath();
bool isConfigured();
// Replaces the stored pass phrase atomically; throws KestrovaError when it cannot be written.
void store(const QString &passphrase);

} // namespace PassphraseSetting
