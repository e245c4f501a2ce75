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

const QList<IndexDefinition> &definitions()
{
    static const QList<IndexDefinition> all = {
        // Result sheet and export: a student's answers of one assessment type, joined to
        // their questions (the export reads every column it needs from the index).
        { QStringLiteral("answers_student"), QStringLiteral("exam_answers"),
            { QStringLiteral("student_id"), QStringLiteral("assessment_type"), QStringLiteral("question_id"),
                QStringLiteral("selected_option") } },
        // Saving and restoring answers: the attempt key and the question.
        { QStringLiteral("answers_attempt"), QStringLiteral("exam_answers"),
            { QStringLiteral("user_id"), QStringLiteral("exam_id"), QStringLiteral("assessment_type"),
                QStringLiteral("question_id") } },
        // Attempt look-ups by key (dashboard status, attempt, time and submission).
        { QStringLiteral("attempts_key"), QStringLiteral("exam_attempts"),
            { QStringLiteral("user_id"), QStringLiteral("exam_id"), QStringLiteral("assessment_type") } },
        // Questions by examination (result sheet, examination screens) and by id (export).
        { QStringLiteral("questions_exam"), QStringLiteral("questions"),
            { QStringLiteral("exam_id"), QStringLiteral("assessment_type") } },
        { QStringLiteral("questions_id"), QStringLiteral("questions"),
            { QStringLiteral("id"), QStringLiteral("exam_id"), QStringLiteral("correct_answer") } },
        // Examinations of a class and term (dashboard, result sheet) and by id (export).
        { QStringLiteral("exam_subjects_class"), QStringLiteral("exam_subjects"),
            { QStringLiteral("class_id"), QStringLiteral("term_id"), QStringLiteral("assessment_type") } },
        { QStringLiteral("exam_subjects_id"), QStringLiteral("exam_subjects"),
            { QStringLiteral("id"), QStringLiteral("subject_id"), QStringLiteral("term_id") } },
        // A student's fees of a session and term.
        { QStringLiteral("fees_student"), QStringLiteral("student_fees"),
            { QStringLiteral("student_id"), QStringLiteral("session_id"), QStringLiteral("term_id") } },
        // Students by id, by user and by class.
        { QStringLiteral("students_id"), QStringLiteral("students"), { QStringLiteral("student_id") } },
        { QStringLiteral("students_user"), QStringLiteral("students"), { QStringLiteral("user_id") } },
        { QStringLiteral("students_class"), QStringLiteral("students"), { QStringLiteral("class_id") } },
        // A department's subjects and the subjects by id.
        { QStringLiteral("subject_departments_dept"), QStringLiteral("subject_departments"),
            { QStringLiteral("dept_id") } },
        { QStringLiteral("subjects_id"), QStringLiteral("subjects"), { QStringLiteral("subject_id") } },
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
        database.executeScript(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                                   .arg(quoted(namePrefix + index.name), quoted(index.table),
                                       quotedColumns.join(QStringLiteral(", "))));
        names.append(namePrefix + index.name);
    }
    transaction.commit();
    return names;
}

} // namespace SupportingIndexes
