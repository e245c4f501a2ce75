// Where the installation keeps its files.
//
// The data folder holds school.db, the preference store, the package pass phrase and
// backups; there is one per installation, whatever folder the program is started from.
// KESTROVA_DATA_DIR (or --data-dir, which wins) overrides it. The documents folder is
// the user's; KESTROVA_DOCUMENTS_DIR (or --documents-dir) overrides it.
#pragma once

#include <QString>

namespace Paths {

QString dataDir();
QString documentsDir();

// Command-line overrides; an empty text removes the override.
void setDataDirOverride(const QString &dir);
void setDocumentsDirOverride(const QString &dir);

// Picks --data-dir DIR / --documents-dir DIR (or the =DIR forms) out of argv-style
// arguments, applies them and returns the remaining arguments.
QStringList takeFolderOptions(const QStringList &arguments);

} // namespace Paths
