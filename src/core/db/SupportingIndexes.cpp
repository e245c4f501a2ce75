#include "SupportingIndexes.h"

#include "Database.h"

#include <QSet>

namespace SupportingIndexes {

namespace {

QString quoted(const QString &identifier)
{
    QString text = identifier;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QSet<QString> tableNames(Database &database)
{
    QSet<QString> names;
    for (const RowMap &row :
        database.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        names.insert(row.value(QStringLiteral("name")).toString().toLower());
    return names;
}

QSet<QString> columnNames(Database &database, const QString &table)
{
    QSet<QString> names;
    for (const RowMap &row : database.query(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table))))
        names.insert(row.value(QStringLiteral("name")).toString().toLower());
    return names;
}

} // namespace

QString IndexDefinition::name() const
{
    return namePrefix + table + QLatin1Char('_') + columns.join(QLatin1Char('_'));
}

const QList<IndexDefinition> &definitions()
{
    static const QList<IndexDefinition> all = {
        // Result sheet and export: a student's answers of one assessment type, joined to
        // their questions (the export reads every column it needs from the index).
        { QStringLiteral("exam_answers"),
            { QStringLiteral("student_id"), QStringLiteral("assessment_type"), QStringLiteral("question_id"),
                QStringLiteral("selected_option") } },
        // Saving and restoring answers: the attempt key and the question.
        { QStringLiteral("exam_answers"),
            { QStringLiteral("user_id"), QStringLiteral("exam_id"), QStringLiteral("assessment_type"),
                QStringLiteral("question_id") } },
        // Attempt look-ups by key (dashboard status, attempt, time and submission).
        { QStringLiteral("exam_attempts"),
            { QStringLiteral("user_id"), QStringLiteral("exam_id"), QStringLiteral("assessment_type") } },
        // Questions by examination (result sheet, examination screens) and by id (export).
        { QStringLiteral("questions"), { QStringLiteral("exam_id"), QStringLiteral("assessment_type") } },
        { QStringLiteral("questions"),
            { QStringLiteral("id"), QStringLiteral("exam_id"), QStringLiteral("correct_answer") } },
        // Examinations of a class and term (dashboard, result sheet) and by id (export).
        { QStringLiteral("exam_subjects"),
            { QStringLiteral("class_id"), QStringLiteral("term_id"), QStringLiteral("assessment_type") } },
        { QStringLiteral("exam_subjects"),
            { QStringLiteral("id"), QStringLiteral("subject_id"), QStringLiteral("term_id") } },
        // A student's fees of a session and term.
        { QStringLiteral("student_fees"),
            { QStringLiteral("student_id"), QStringLiteral("session_id"), QStringLiteral("term_id") } },
        // Students by id, by user and by class.
        { QStringLiteral("students"), { QStringLiteral("student_id") } },
        { QStringLiteral("students"), { QStringLiteral("user_id") } },
        { QStringLiteral("students"), { QStringLiteral("class_id") } },
        // A department's subjects and the subjects' names.
        { QStringLiteral("subject_departments"), { QStringLiteral("dept_id") } },
        { QStringLiteral("subjects"), { QStringLiteral("subject_id") } },
    };
    return all;
}

QStringList ensure(Database &database)
{
    Transaction transaction(database);
    const QSet<QString> tables = tableNames(database);
    QStringList names;
    for (const IndexDefinition &index : definitions()) {
        if (!tables.contains(index.table))
            continue;
        const QSet<QString> columns = columnNames(database, index.table);
        bool complete = true;
        for (const QString &column : index.columns)
            complete = complete && columns.contains(column);
        if (!complete)
            continue;
        QStringList quotedColumns;
        for (const QString &column : index.columns)
            quotedColumns.append(quoted(column));
        database.executeScript(
            QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                .arg(quoted(index.name()), quoted(index.table), quotedColumns.join(QStringLiteral(", "))));
        names.append(index.name());
    }
    transaction.commit();
    return names;
}

} // namespace SupportingIndexes
