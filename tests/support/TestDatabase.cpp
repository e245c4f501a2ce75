/*
 * Builds a throwaway installation for each test inside a temporary folder. The constructor closes
 * any open database handle, creates data and documents subfolders, points Paths at them and opens
 * the preference store there. The destructor closes the handle and clears the overrides. Fixtures
 * and ad hoc SQL run through LocalDB's shared handle.
 */
#include "TestDatabase.h"

#include "LocalDB.h"
#include "Paths.h"
#include "PreferenceStore.h"
#include "TimeSource.h"

#include <QDir>
#include <QFile>
#include <QTest>

TestEnvironment::TestEnvironment()
{
    QVERIFY2(m_dir.isValid(), "cannot create a temporary folder");
    // Closed before the overrides change, so no handle opened under an earlier folder stays in
    // use.
    LocalDB::closeDatabase();
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    QDir(m_dir.path()).mkpath(QStringLiteral("documents"));
    Paths::setDataDirOverride(dataDir());
    Paths::setDocumentsDirOverride(documentsDir());
    PreferenceStore::instance().open(QDir(dataDir()).filePath(QStringLiteral("preferences.json")));
}

TestEnvironment::~TestEnvironment()
{
    // The destructor body runs before m_dir is destroyed, so the handle is closed before the
    // temporary folder is deleted.
    LocalDB::closeDatabase();
    Paths::setDataDirOverride({});
    Paths::setDocumentsDirOverride({});
}

QString TestEnvironment::dataDir() const
{
    return m_dir.filePath(QStringLiteral("data"));
}

QString TestEnvironment::documentsDir() const
{
    return m_dir.filePath(QStringLiteral("documents"));
}

QString TestEnvironment::databasePath() const
{
    return QDir(dataDir()).filePath(QStringLiteral("school.db"));
}

void TestEnvironment::loadFixture(const QString &name)
{
    QFile file(QStringLiteral(KESTROVA_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file.fileName()));
    execute(QString::fromUtf8(file.readAll()));
}

void TestEnvironment::execute(const QString &sql)
{
    LocalDB::getDB()->executeScript(sql);
}
