// The exam dashboard's data: profile, current period, fees and eligibility, and the
// student's examinations with their attempt status.
#include "LocalDB.h"

#include "Conversions.h"
#include "Error.h"
#include "Logging.h"

#include <QStringList>
#include <algorithm>

namespace {

// The name of a session or term row: the first of `primary` and `fallback` that is not
// null, as text; "" without a row.
QString periodName(
    Database &database, const QString &sql, qint64 id, const QString &primary, const QString &fallback)
{
    // An id below 1, such as 0 read from a null settings column, skips the query and yields "".
    if (id < 1)
        return {};
    const auto row = database.queryOne(sql, { id });
    if (!row)
        return {};
    // Either column may hold the name. For example, a row with session_name null and name "First"
    // yields "First".
    const QVariant name = row->value(primary);
    return textOf(isNull(name) ? row->value(fallback) : name);
}

// Fee amounts are read through their text form: "1,000" reads as 0.0.
double amountOf(const QVariant &value)
{
    return parseReal(textOf(value)).value_or(0.0);
}

QString attemptStatus(Database &database, qint64 userId, qint64 examId, const QString &assessmentType)
{
    const auto row = database.queryOne(QStringLiteral("SELECT submitted FROM exam_attempts WHERE user_id = ? "
                                                      "AND exam_id = ? AND assessment_type = ? LIMIT 1"),
        { userId, examId, assessmentType });
    // With no attempt row the status is "available". A submitted value of 1 gives "submitted". Any
    // other value, such as 0 or null, gives "resume".
    if (!row)
        return QStringLiteral("available");
    return toInt(row->value(QStringLiteral("submitted"))) == 1 ? QStringLiteral("submitted")
                                                               : QStringLiteral("resume");
}

} // namespace

std::optional<DashboardRecord> LocalDB::getStudentDashboard(qint64 studentId)
{
    const auto database = getDB();
    const auto student = database->queryOne(
        QStringLiteral("SELECT students.*, classes.class_name, departments.dept_name FROM students "
                       "LEFT JOIN classes ON classes.class_id = students.class_id "
                       "LEFT JOIN departments ON departments.dept_id = students.department_id "
                       "WHERE students.student_id = ? LIMIT 1"),
        { studentId });
    if (!student)
        return std::nullopt;
    const auto settings = database->queryOne(QStringLiteral(
        "SELECT current_session_id, current_term_id, active_assessment_type FROM settings LIMIT 1"));
    // A missing settings row yields no dashboard, even when the student row exists.
    if (!settings)
        return std::nullopt;

    DashboardRecord record;
    record.student = *student;
    DashboardSettings &current = record.settings;
    current.currentSessionId = toInt(settings->value(QStringLiteral("current_session_id")));
    current.currentTermId = toInt(settings->value(QStringLiteral("current_term_id")));
    const QVariant active = settings->value(QStringLiteral("active_assessment_type"));
    // A null type, or any text outside the three known values, becomes "exam". The check is exact,
    // so "Exam" or "midterm" also becomes "exam".
    current.assessmentType = isNull(active) ? QStringLiteral("exam") : textOf(active);
    static const QStringList knownTypes { QStringLiteral("first_ca"), QStringLiteral("second_ca"),
        QStringLiteral("exam") };
    if (!knownTypes.contains(current.assessmentType))
        current.assessmentType = QStringLiteral("exam");

    current.sessionName
        = periodName(*database, QStringLiteral("SELECT * FROM sessions WHERE session_id = ? LIMIT 1"),
            current.currentSessionId, QStringLiteral("session_name"), QStringLiteral("name"));
    current.termName = periodName(*database, QStringLiteral("SELECT * FROM terms WHERE term_id = ? LIMIT 1"),
        current.currentTermId, QStringLiteral("term_name"), QStringLiteral("name"));

    double baseFee = 0.0;
    double totalPaid = 0.0;
    // A failure reading fees, such as a missing student_fees table, is logged. Both sums are then
    // reset to zero and the dashboard is still built. Failures in the other queries are not caught
    // here.
    try {
        const QList<RowMap> fees = database->query(
            QStringLiteral(
                "SELECT * FROM student_fees WHERE student_id = ? AND session_id = ? AND term_id = ?"),
            { studentId, current.currentSessionId, current.currentTermId });
        // All fee rows for the student, session and term are summed. No rows leaves both sums at
        // 0.
        for (const RowMap &fee : fees) {
            baseFee += amountOf(fee.value(QStringLiteral("amount")));
            totalPaid += amountOf(fee.value(QStringLiteral("paid_amount")));
        }
    } catch (const DatabaseError &error) {
        qCDebug(lcDatabase).noquote() << "Unable to read student fees:" << error.message();
        baseFee = 0.0;
        totalPaid = 0.0;
    }
    record.baseFee = baseFee;
    // Extra fees are always 0 here, so totalFees equals baseFee.
    record.extraFees = 0.0;
    record.totalFees = record.baseFee + record.extraFees;
    record.totalPaid = totalPaid;
    // Overpayment is clamped, so paying 1200 against 1000 owes 0, not -200.
    record.amountOwed = std::max(record.totalFees - record.totalPaid, 0.0);
    record.halfTotalFee = record.totalFees / 2;
    record.oneThirdBase = record.baseFee / 3;
    // Eligibility example: with a base of 900 and 300 paid, half is 450 and one third is 300.
    // Since 300 >= 300, the student can take the exam. When extras are 0, one third never exceeds
    // half, so the second test decides. With no fees at all, 0 >= 0 allows the exam.
    record.canTakeExam = record.totalPaid >= record.halfTotalFee || record.totalPaid >= record.oneThirdBase;

    QVariantList subjectIds;
    const QList<RowMap> subjectRows
        = database->query(QStringLiteral("SELECT subject_id FROM subject_departments WHERE dept_id = ?"),
            { toInt(student->value(QStringLiteral("department_id"))) });
    // Subject ids that are null or not positive are dropped, so they add no placeholder.
    for (const RowMap &row : subjectRows) {
        const qint64 subjectId = toInt(row.value(QStringLiteral("subject_id")));
        if (subjectId > 0)
            subjectIds.append(subjectId);
    }
    // A department with no linked subjects returns the record with an empty exam list.
    if (subjectIds.isEmpty())
        return record;

    QStringList placeholders;
    // One "?" is made per subject, for example "?, ?, ?" for three. After class, term and type,
    // the subject ids are appended in the same order, so each placeholder gets its own bound
    // value.
    placeholders.fill(QStringLiteral("?"), subjectIds.size());
    QVariantList parameters { toInt(student->value(QStringLiteral("class_id"))), current.currentTermId,
        current.assessmentType };
    parameters += subjectIds;
    const QList<RowMap> exams = database->query(
        QStringLiteral(
            "SELECT e.id, e.start_date, e.duration_minutes, e.assessment_type, e.subject_id, e.class_id, "
            "e.term_id, s.subject_name, c.class_name FROM exam_subjects e "
            "INNER JOIN subjects s ON s.subject_id = e.subject_id "
            "INNER JOIN classes c ON c.class_id = e.class_id WHERE e.class_id = ? AND e.term_id = ? "
            "AND e.assessment_type = ? AND e.subject_id IN (%1) ORDER BY e.start_date ASC")
            .arg(placeholders.join(QStringLiteral(", "))),
        parameters);

    // Attempts are keyed by the student's user_id, not by student_id.
    const qint64 userId = toInt(student->value(QStringLiteral("user_id")));
    for (const RowMap &exam : exams) {
        RowMap copy = exam;
        // Each exam costs one extra attempt query. The status is looked up with the dashboard's
        // current assessment type.
        copy.insert(QStringLiteral("attempt_status"),
            attemptStatus(
                *database, userId, toInt(exam.value(QStringLiteral("id"))), current.assessmentType));
        record.exams.append(copy);
    }
    return record;
}

bool LocalDB::isResultsDisplayAllowed()
{
    const auto row
        = getDB()->queryOne(QStringLiteral("SELECT display_results FROM exam_settings WHERE id = 1 LIMIT 1"));
    if (!row)
        return false;
    const QVariant value = row->value(QStringLiteral("display_results"));
    // Only an integer 1 or the text "1" allows results. A missing row or any other value denies
    // them.
    if (value.typeId() == QMetaType::LongLong)
        return value.toLongLong() == 1;
    return textOf(value) == QLatin1String("1");
}
