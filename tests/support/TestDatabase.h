// A throwaway installation for one test: temporary data and documents folders, a fresh
// preference store, and school.db built from an SQL fixture.
#pragma once

#include <QString>
#include <QTemporaryDir>

class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    QString dataDir() const;
    QString documentsDir() const;
    QString databasePath() const;

    // Runs the SQL file tests/fixtures/{name} against school.db.
    void loadFixture(const QString &name);
    // Runs SQL against school.db through the shared handle.
    void execute(const QString &sql);

private:
    QTemporaryDir m_dir;
};
