/*
 * Backs the database import page. importDatabase asks for a package file, runImport runs the
 * importer on a background task with progress texts, and finish records the result and, on
 * success, shows the counts dialog. m_isImporting blocks a second import from the first click
 * until finish.
 */
#include "DatabaseImportScreen.h"

#include "DatabasePackageImporter.h"
#include "DialogService.h"

DatabaseImportScreen::DatabaseImportScreen(const ScreenContext &context, Importer importer, QObject *parent)
    : Screen(context, parent)
    , m_importer(importer ? std::move(importer) : Importer(&DatabasePackageImporter::importPackage))
{
}

QString DatabaseImportScreen::packageId() const
{
    // Shows "-" before any import, or when the result carries no package id.
    return m_lastResult && m_lastResult->packageId ? *m_lastResult->packageId : QStringLiteral("-");
}

void DatabaseImportScreen::setStatus(const QString &text)
{
    m_statusMessage = text;
    emit changed();
}

void DatabaseImportScreen::importDatabase()
{
    if (m_isImporting)
        return;
    m_isImporting = true;
    m_lastResult.reset();
    setStatus(QStringLiteral("Please select the encrypted database package..."));
    // The importer's first step: the file choice.
    setStatus(QStringLiteral("Select the database package..."));
    dialogs()->chooseFile(QStringLiteral("Files (*.vqd)"), this,
                          [this](const std::optional<QString> &path) { runImport(path); });
}

void DatabaseImportScreen::runImport(const std::optional<QString> &filePath)
{
    // The background lambda works on its own copy of the importer and does not read the screen's
    // member.
    const Importer importer = m_importer;
    // The chosen path can be empty when the dialog returns none; it is passed on as is, and the
    // importer decides what that means.
    runInBackground<DatabaseImportResult>(
        this, [importer, filePath](const ProgressReport &report) { return importer(filePath, report); },
        [this](const QString &text) {
            // Progress texts are dropped once the page is no longer shown.
            if (isShown())
                setStatus(text);
        },
        [this](const DatabaseImportResult &result) { finish(result); });
}

void DatabaseImportScreen::finish(const DatabaseImportResult &result)
{
    // A result that arrives after the page was left is ignored and changes no state.
    if (!isShown())
        return;
    m_isImporting = false;
    m_lastResult = result;
    setStatus(result.success ? QStringLiteral("Database successfully recreated.") : result.message);
    if (result.success)
        showSuccessDialog(result);
}

void DatabaseImportScreen::showSuccessDialog(const DatabaseImportResult &result)
{
    // The dialog only shows the three counts; its answer is ignored.
    dialogs()->ask(QStringLiteral("ImportCompleteDialog"),
                   {{QStringLiteral("tableCount"), result.tableCount},
                    {QStringLiteral("totalRows"), result.totalRows},
                    {QStringLiteral("imageCount"), result.imageCount}},
                   this, [](const QVariant &) {});
}
