/*
 * Turns the chosen filters and the loaded score records into the export file. Selected ids are
 * resolved to names by searching the filter lists; those names build the file name and fill
 * export_info. write builds the name first, since the document embeds it, stamps the local time,
 * serializes the document as indented text and saves it under the documents folder.
 */
#include "ResultsExportFile.h"

#include "Conversions.h"
#include "DateTimeText.h"
#include "Error.h"
#include "Paths.h"
#include "TimeSource.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringList>

namespace {

// Every run of characters other than ASCII letters and digits becomes one "_"; then one
// "_" is removed from each end.
QString cleanPart(const QString &name)
{
    // Compiled once and shared by every call.
    static const QRegularExpression others(QStringLiteral("[^A-Za-z0-9]+"));
    QString part = name;
    part.replace(others, QStringLiteral("_"));
    // E.g. "SS 2 (A)" becomes SS_2_A_ and then SS_2_A.
    if (part.startsWith(QLatin1Char('_')))
        part.remove(0, 1);
    if (part.endsWith(QLatin1Char('_')))
        part.chop(1);
    return part;
}

OrderedJson optionalId(std::optional<qint64> id)
{
    // An unselected filter is written as JSON null rather than 0.
    if (!id)
        return nullptr;
    return std::int64_t(*id);
}

struct SelectedNames
{
    QString className;
    QString sessionName;
    QString termName;
    QString departmentName;
};

SelectedNames selectedNames(const ExportFilters &filters, const ExportSelection &selection)
{
    return { ResultsExportFile::filterName(filters.classes, QStringLiteral("class_id"),
                 QStringLiteral("class_name"), selection.classId),
        ResultsExportFile::filterName(filters.sessions, QStringLiteral("session_id"),
            QStringLiteral("session_name"), selection.sessionId),
        ResultsExportFile::filterName(
            filters.terms, QStringLiteral("term_id"), QStringLiteral("term_name"), selection.termId),
        ResultsExportFile::filterName(filters.departments, QStringLiteral("dept_id"),
            QStringLiteral("dept_name"), selection.departmentId) };
}

} // namespace

QString ResultsExportFile::filterName(const QList<RowMap> &rows, const QString &idColumn,
    const QString &nameColumn, std::optional<qint64> selectedId)
{
    if (!selectedId)
        return {};
    for (const RowMap &row : rows) {
        if (parseInteger(textOf(row.value(idColumn))) == selectedId)
            return textOf(row.value(nameColumn));
    }
    return {};
}

QString ResultsExportFile::buildFilename(const ExportFilters &filters, const ExportSelection &selection)
{
    const SelectedNames names = selectedNames(filters, selection);
    QStringList parts;
    // An id missing from its list yields an empty name and is left out like no selection; an
    // unmatched department falls back to All_Departments.
    for (const QString &name : { names.className, names.sessionName, names.termName }) {
        if (!name.isEmpty())
            parts.append(cleanPart(name));
    }
    parts.append(
        names.departmentName.isEmpty() ? QStringLiteral("All_Departments") : cleanPart(names.departmentName));
    // E.g. class SS 2 and term First Term, with no session or department, give
    // scores_SS_2_First_Term_All_Departments.json.
    return QStringLiteral("scores_") + parts.join(QLatin1Char('_')) + QStringLiteral(".json");
}

OrderedJson ResultsExportFile::document(const ExportFilters &filters, const ExportSelection &selection,
    const QList<ScoreRecord> &records, const QString &filename, const QString &exportedAt)
{
    const SelectedNames names = selectedNames(filters, selection);
    OrderedJson info = OrderedJson::object();
    info["exported_at"] = exportedAt.toStdString();
    info["filename"] = filename.toStdString();
    info["class_id"] = optionalId(selection.classId);
    info["session_id"] = optionalId(selection.sessionId);
    info["term_id"] = optionalId(selection.termId);
    info["department_id"] = optionalId(selection.departmentId);
    info["class_name"] = names.className.toStdString();
    info["session_name"] = names.sessionName.toStdString();
    info["term_name"] = names.termName.toStdString();
    info["department_name"] = names.departmentName.toStdString();

    // student_count counts distinct student ids, not records: three students with nine subjects
    // each give 27 scores and a count of 3.
    QSet<qint64> students;
    OrderedJson scores = OrderedJson::array();
    for (const ScoreRecord &record : records) {
        students.insert(record.studentId);
        scores.push_back(record.toJson());
    }

    OrderedJson document = OrderedJson::object();
    document["export_info"] = info;
    document["student_count"] = std::int64_t(students.size());
    document["scores"] = scores;
    return document;
}

QString ResultsExportFile::write(
    const ExportFilters &filters, const ExportSelection &selection, const QList<ScoreRecord> &records)
{
    const QString filename = buildFilename(filters, selection);
    const QString exportedAt = localDateTimeText(TimeSource::instance().nowMicroseconds());
    const std::string text = toIndentedText(document(filters, selection, records, filename, exportedAt));

    const QString path = Paths::documentsDir() + QLatin1Char('/') + filename;
    // QSaveFile writes a temporary file and, on commit, syncs it to disk and renames it
    // over the old one: a reader sees the old file or the whole new one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw KestrovaError(file.errorString());
    // A short write discards the temporary file through cancelWriting, so any existing file stays
    // as it was; the error text is read before cancelling.
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        const QString error = file.errorString();
        file.cancelWriting();
        throw KestrovaError(error);
    }
    // A failed commit also leaves the old file in place and is reported the same way.
    if (!file.commit())
        throw KestrovaError(file.errorString());
    return path;
}
