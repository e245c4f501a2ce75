// The results export file: its name, built from the chosen filters, and its JSON
// document (export_info, student_count, scores), written to the documents folder.
#pragma once

#include "ExportFilters.h"
#include "ExportSelection.h"
#include "JsonOutput.h"
#include "ScoreRecord.h"

#include <QString>
#include <optional>

class ResultsExportFile
{
public:
    // Shown instead of exporting when no records are loaded.
    static inline const QString noResultsMessage = QStringLiteral("There are no results to export.");

    // The name column of the first row whose id column (read as text, parsed as an
    // integer) equals `selectedId`; "" when nothing is selected or nothing matches.
    static QString filterName(const QList<RowMap> &rows, const QString &idColumn, const QString &nameColumn,
        std::optional<qint64> selectedId);

    // "scores_" + the cleaned class, session and term names that are not empty + the
    // cleaned department name or "All_Departments", joined by "_", + ".json".
    static QString buildFilename(const ExportFilters &filters, const ExportSelection &selection);

    // The document written to the file; `exportedAt` is the local date-time text.
    static OrderedJson document(const ExportFilters &filters, const ExportSelection &selection,
        const QList<ScoreRecord> &records, const QString &filename, const QString &exportedAt);

    // Writes the records (callers never pass an empty list) to the documents folder under
    // buildFilename's name, replacing any file of that name atomically; the data is on disk
    // when it returns. Answers the file's full path; throws KestrovaError on failure.
    static QString write(
        const ExportFilters &filters, const ExportSelection &selection, const QList<ScoreRecord> &records);
};
