/*
 * Builds the results export data from the local database: the filter choice lists, and one
 * ScoreRecord per active student and subject of the student's department. getAllStudentResults
 * resolves the session and term names once and selects the class's students. For each student it
 * resolves the class and department names, lists the department's subjects and runs three counting
 * queries per subject through calculateCorrectAnswers. The counts are capped per assessment and
 * summed; unlike the result sheet, nothing is scaled by the number of questions.
 */
#include "ResultExportService.h"

#include "Conversions.h"
#include "LocalDB.h"
#include "ResultService.h"

#include <QStringList>
#include <algorithm>

namespace {

// Runs a lookup by one id and answers the named column of the first row, or an empty string when
// no row matches.
QString textOfFirst(Database &database, const QString &sql, qint64 id, const QString &column)
{
    const auto row = database.queryOne(sql, { id });
    return row ? textOf(row->value(column)) : QString();
}

// One correct answer is one mark, up to the cap: 20 correct in a 15-mark assessment gives 15.0, 9
// gives 9.0 and 0 gives 0.0.
double capped(qint64 correct, qint64 cap)
{
    return correct == 0 ? 0.0 : double(std::min(correct, cap));
}

} // namespace

// The :: qualifier reaches the free conversion function; unqualified, the name would resolve to
// this member and recurse.
qint64 ResultExportService::toInt(const QVariant &value)
{
    return ::toInt(value);
}

// Four queries without a WHERE clause, so each list holds every row of its table.
ExportFilters ResultExportService::getExportFilters()
{
    const auto database = LocalDB::getDB();
    ExportFilters filters;
    filters.classes
        = database->query(QStringLiteral("SELECT class_id, class_name FROM classes ORDER BY class_name ASC"));
    filters.sessions = database->query(
        QStringLiteral("SELECT session_id, session_name FROM sessions ORDER BY session_id DESC"));
    filters.terms
        = database->query(QStringLiteral("SELECT term_id, term_name FROM terms ORDER BY term_id ASC"));
    filters.departments = database->query(
        QStringLiteral("SELECT dept_id, dept_name FROM departments ORDER BY dept_name ASC"));
    return filters;
}

qint64 ResultExportService::calculateCorrectAnswers(
    const QString &kind, Database &database, qint64 studentId, qint64 subjectId, qint64 termId)
{
    // Unset or invalid ids answer 0 without running the query.
    if (studentId <= 0 || subjectId <= 0 || termId <= 0)
        return 0;
    const auto row = database.queryOne(
        QStringLiteral(
            "SELECT COUNT(*) AS total FROM exam_answers ea INNER JOIN questions q ON ea.question_id = q.id "
            "INNER JOIN exam_subjects es ON q.exam_id = es.id WHERE ea.student_id = ? AND es.subject_id = ? "
            "AND ea.assessment_type = ? AND es.term_id = ? AND ea.selected_option = q.correct_answer"),
        { studentId, subjectId, kind, termId });
    return row ? toInt(row->value(QStringLiteral("total"))) : 0;
}

QList<ScoreRecord> ResultExportService::getAllStudentResults(std::optional<qint64> classId,
    std::optional<qint64> departmentId, std::optional<qint64> sessionId, std::optional<qint64> termId)
{
    const auto database = LocalDB::getDB();
    if (!classId || !sessionId || !termId || *classId <= 0 || *sessionId <= 0 || *termId <= 0)
        return {};

    // Session and term are the same for every record, so their names are looked up once here
    // rather than per student; a missing row leaves the name empty.
    const QString sessionName = textOfFirst(*database,
        QStringLiteral("SELECT session_name FROM sessions WHERE session_id = ? LIMIT 1"), *sessionId,
        QStringLiteral("session_name"));
    const QString termName
        = textOfFirst(*database, QStringLiteral("SELECT term_name FROM terms WHERE term_id = ? LIMIT 1"),
            *termId, QStringLiteral("term_name"));

    // Only students with status 1 are exported. Conditions and parameters grow together so each ?
    // keeps its value: with department 3 the clause becomes class_id = ? AND status = 1 AND
    // department_id = ? with parameters {class, 3}.
    QStringList conditions { QStringLiteral("class_id = ?"), QStringLiteral("status = 1") };
    QVariantList parameters { *classId };
    if (departmentId && *departmentId > 0) {
        conditions.append(QStringLiteral("department_id = ?"));
        parameters.append(*departmentId);
    }
    // %1 receives only the fixed condition texts; the values go through bound parameters.
    const QList<RowMap> students = database->query(
        QStringLiteral(
            "SELECT student_id, user_id, full_name, registration_number, class_id, department_id FROM "
            "students WHERE %1 ORDER BY full_name ASC")
            .arg(conditions.join(QStringLiteral(" AND "))),
        parameters);

    QList<ScoreRecord> records;
    for (const RowMap &student : students) {
        ScoreRecord base;
        base.studentId = toInt(student.value(QStringLiteral("student_id")));
        base.userId = toInt(student.value(QStringLiteral("user_id")));
        base.classId = toInt(student.value(QStringLiteral("class_id")));
        base.departmentId = toInt(student.value(QStringLiteral("department_id")));
        base.studentName = textOf(student.value(QStringLiteral("full_name")));
        base.fullName = base.studentName;
        base.registrationNumber = textOf(student.value(QStringLiteral("registration_number")));
        base.sessionId = *sessionId;
        base.sessionName = sessionName;
        base.termId = *termId;
        base.termName = termName;

        base.className = textOfFirst(*database,
            QStringLiteral("SELECT class_name FROM classes WHERE class_id = ? LIMIT 1"), base.classId,
            QStringLiteral("class_name"));
        // Students without a department produce no records, since their subjects come from the
        // department's subject links.
        if (base.departmentId < 1)
            continue;
        base.departmentName = textOfFirst(*database,
            QStringLiteral("SELECT dept_name FROM departments WHERE dept_id = ? LIMIT 1"), base.departmentId,
            QStringLiteral("dept_name"));

        // The join is LEFT, so a link whose subject row is absent still yields a record, with the
        // subject id taken from the link.
        const QList<RowMap> subjects = database->query(
            QStringLiteral(
                "SELECT sd.subject_id, s.subject_name FROM subject_departments sd LEFT JOIN subjects s ON "
                "s.subject_id = sd.subject_id WHERE sd.dept_id = ? ORDER BY s.subject_name ASC"),
            { base.departmentId });
        for (const RowMap &subject : subjects) {
            // Each record starts as a copy of the student's fields, so records of one student
            // differ only in subject and score fields.
            ScoreRecord record = base;
            record.subjectId = toInt(subject.value(QStringLiteral("subject_id")));
            if (record.subjectId < 1)
                continue;
            record.subjectName = textOf(subject.value(QStringLiteral("subject_name")));
            record.firstCaCorrect = calculateCorrectAnswers(
                QStringLiteral("first_ca"), *database, record.studentId, record.subjectId, record.termId);
            record.secondCaCorrect = calculateCorrectAnswers(
                QStringLiteral("second_ca"), *database, record.studentId, record.subjectId, record.termId);
            record.examCorrect = calculateCorrectAnswers(
                QStringLiteral("exam"), *database, record.studentId, record.subjectId, record.termId);
            // First and second CA are capped at 15 marks each and the exam at 70; e.g. 12, 15 and
            // 58 correct give a total of 85.
            record.firstCa = capped(record.firstCaCorrect, 15);
            record.secondCa = capped(record.secondCaCorrect, 15);
            record.exam = capped(record.examCorrect, 70);
            record.total = ResultService::round(record.firstCa + record.secondCa + record.exam);
            records.append(record);
        }
    }
    return records;
}
