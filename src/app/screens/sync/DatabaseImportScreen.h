// "Sync Data": replaces the offline database with an encrypted package from the online system.
#pragma once

#include "BackgroundTask.h"
#include "DatabaseImportResult.h"
#include "Screen.h"

#include <optional>

class DatabaseImportScreen : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the navigator")
    Q_PROPERTY(bool isImporting READ isImporting NOTIFY changed)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY changed)
    Q_PROPERTY(bool lastImportSucceeded READ lastImportSucceeded NOTIFY changed)
    Q_PROPERTY(QString packageId READ packageId NOTIFY changed)
    // The imported package's figures as decimal texts.
    Q_PROPERTY(QString tableCountText READ tableCountText NOTIFY changed)
    Q_PROPERTY(QString totalRowsText READ totalRowsText NOTIFY changed)
    Q_PROPERTY(QString imageCountText READ imageCountText NOTIFY changed)

public:
    // Runs one import of the chosen file (nothing: the choice was cancelled).
    using Importer = std::function<DatabaseImportResult(const std::optional<QString> &filePath,
                                                        const ProgressReport &onProgress)>;

    explicit DatabaseImportScreen(const ScreenContext &context, Importer importer = {}, QObject *parent = nullptr);

    bool isImporting() const { return m_isImporting; }
    QString statusMessage() const { return m_statusMessage; }
    const std::optional<DatabaseImportResult> &lastResult() const { return m_lastResult; }
    bool lastImportSucceeded() const { return m_lastResult && m_lastResult->success; }
    // The imported package's id, or "-" when it has none.
    QString packageId() const;
    qint64 tableCount() const { return m_lastResult ? m_lastResult->tableCount : 0; }
    qint64 totalRows() const { return m_lastResult ? m_lastResult->totalRows : 0; }
    qint64 imageCount() const { return m_lastResult ? m_lastResult->imageCount : 0; }
    QString tableCountText() const { return QString::number(tableCount()); }
    QString totalRowsText() const { return QString::number(totalRows()); }
    QString imageCountText() const { return QString::number(imageCount()); }

    // Asks for a package file and imports it off the user-interface thread.
    Q_INVOKABLE void importDatabase();

signals:
    void changed();

private:
    void runImport(const std::optional<QString> &filePath);
    void finish(const DatabaseImportResult &result);
    void showSuccessDialog(const DatabaseImportResult &result);
    void setStatus(const QString &text);

    Importer m_importer;
    bool m_isImporting = false;
    QString m_statusMessage = QStringLiteral("Your offline database is ready.");
    std::optional<DatabaseImportResult> m_lastResult;
};
