/*
 * Computes one student's result sheet for the school's current session and term from the stored
 * answers. getStudentResults reads the student and the settings row, resolves the session, term
 * and department names, and lists the subjects linked to the student's department. It then runs
 * getStudentAssessmentRows once per assessment kind and writes each subject's counts, scaled score
 * and percent into place. calculateSubjectTotals must run after all three kinds are filled, and
 * the sheet's per-kind and overall figures are summed from the finished subjects. The
 * assessmentKinds table, through pointers to members, lets one loop fill the first CA, second CA
 * and exam fields alike.
 */
#include "ResultService.h"

#include "Conversions.h"
#include "FixedDecimalText.h"
#include "LocalDB.h"

#include <QHash>

namespace {

// The assessment kinds of a result sheet, in order, with their maximum marks, the fields
// of a subject that hold them and the fields of the sheet that sum them up.
struct AssessmentKind
{
    // The assessment_type value used in every query for this kind.
    const char *name;
    // The marks this kind is scaled to; the three maxima add up to 100.
    double maximum;
    // Pointers to members: subject.*correct reads or writes this kind's field of any
    // SubjectResult.
    qint64 SubjectResult::*correct;
    qint64 SubjectResult::*questions;
    double SubjectResult::*score;
    double SubjectResult::*percent;
    qint64 StudentResult::*questionSum;
    double StudentResult::*scoreSum;
    double StudentResult::*percentOverall;
};

constexpr AssessmentKind assessmentKinds[] = {
    { "first_ca", 15.0, &SubjectResult::firstCaCorrect, &SubjectResult::firstCaQuestions,
        &SubjectResult::firstCaScore, &SubjectResult::firstCaPercent, &StudentResult::firstCaTotal,
        &StudentResult::firstCaScore, &StudentResult::firstCaPercent },
    { "second_ca", 15.0, &SubjectResult::secondCaCorrect, &SubjectResult::secondCaQuestions,
        &SubjectResult::secondCaScore, &SubjectResult::secondCaPercent, &StudentResult::secondCaTotal,
        &StudentResult::secondCaScore, &StudentResult::secondCaPercent },
    { "exam", 70.0, &SubjectResult::examCorrect, &SubjectResult::examQuestions, &SubjectResult::examScore,
        &SubjectResult::examPercent, &StudentResult::examTotal, &StudentResult::examScore,
        &StudentResult::examPercent },
};

QString nameOf(Database &database, const QString &sql, qint64 id, const QString &column)
{
    // Ids below 1 answer an empty name without querying.
    if (id < 1)
        return {};
    const auto row = database.queryOne(sql, { id });
    return row ? textOf(row->value(column)) : QString();
}

double percentOf(qint64 correct, qint64 questions)
{
    // No questions gives 0.0 instead of dividing by zero; otherwise 7 of 20 gives 35.0.
    if (questions < 1)
        return 0.0;
    return ResultService::round(double(correct) / double(questions) * 100.0);
}

} // namespace

double ResultService::round(double value)
{
    // Formats with two decimals and parses the text back, e.g. 100/3 becomes 33.33.
    return fixedDecimalText(value, 2).toDouble();
}

qint64 ResultService::toInt(const QVariant &value)
{
    // The :: qualifier reaches the free conversion function; unqualified, the name would resolve
    // to this member and recurse.
    return ::toInt(value);
}

QString ResultService::getSessionName(Database &database, qint64 sessionId)
{
    return nameOf(database, QStringLiteral("SELECT session_name FROM sessions WHERE session_id = ? LIMIT 1"),
        sessionId, QStringLiteral("session_name"));
}

QString ResultService::getTermName(Database &database, qint64 termId)
{
    return nameOf(database, QStringLiteral("SELECT term_name FROM terms WHERE term_id = ? LIMIT 1"), termId,
        QStringLiteral("term_name"));
}

QList<RowMap> ResultService::getStudentAssessmentRows(
    const QString &kind, qint64 classId, Database &database, qint64 studentId, qint64 termId, qint64 userId)
{
    // The LEFT JOINs keep every examination of the class, term and kind, so a subject without
    // questions still answers total_questions 0, and an unanswered question counts toward
    // total_questions but not correct_answers. Answers match after trimming, ignoring case. The
    // seven parameters follow the placeholders: kind for questions; student id, user id and kind
    // for answers; then class, term and kind for the examinations. Several examinations of one
    // subject merge into one row through the GROUP BY.
    return database.query(
        QStringLiteral(
            "SELECT es.subject_id, COUNT(q.id) AS total_questions, COUNT( CASE WHEN ea.id IS NOT NULL "
            "AND UPPER(TRIM(ea.selected_option)) = UPPER(TRIM(q.correct_answer)) THEN 1 END ) AS "
            "correct_answers FROM exam_subjects es LEFT JOIN questions q ON q.exam_id = es.id AND "
            "q.assessment_type = ? LEFT JOIN exam_answers ea ON ea.question_id = q.id AND ea.exam_id = "
            "es.id AND ea.student_id = ? AND ea.user_id = ? AND ea.assessment_type = ? WHERE es.class_id "
            "= ? AND es.term_id = ? AND es.assessment_type = ? GROUP BY es.subject_id"),
        { kind, studentId, userId, kind, classId, termId, kind });
}

void ResultService::calculateSubjectTotals(QList<SubjectResult> &subjects)
{
    for (SubjectResult &subject : subjects) {
        // The total is already a percentage because the maxima 15, 15 and 70 add up to 100: 11.25
        // + 12 + 52.5 gives 75.75 for both fields.
        const double total = round(subject.firstCaScore + subject.secondCaScore + subject.examScore);
        subject.totalScore = total;
        subject.overallPercent = total;
    }
}

std::optional<StudentResult> ResultService::getStudentResults(qint64 studentId)
{
    const auto database = LocalDB::getDB();
    const auto student = database->queryOne(
        QStringLiteral(
            "SELECT s.student_id, s.user_id, s.full_name, s.registration_number, s.class_id, "
            "s.department_id, c.class_name, d.dept_name FROM students s "
            "LEFT JOIN classes c ON c.class_id = s.class_id "
            "LEFT JOIN departments d ON d.dept_id = s.department_id WHERE s.student_id = ? LIMIT 1"),
        { studentId });
    if (!student)
        return std::nullopt;
    const auto settings = database->queryOne(
        QStringLiteral("SELECT school_name, current_session_id, current_term_id FROM settings LIMIT 1"));
    if (!settings)
        return std::nullopt;

    StudentResult result;
    result.student = *student;
    result.studentId = toInt(student->value(QStringLiteral("student_id")));
    result.userId = toInt(student->value(QStringLiteral("user_id")));
    result.studentName = textOf(student->value(QStringLiteral("full_name")));
    result.registrationNumber = textOf(student->value(QStringLiteral("registration_number")));
    result.classId = toInt(student->value(QStringLiteral("class_id")));
    result.className = textOf(student->value(QStringLiteral("class_name")));
    result.departmentId = toInt(student->value(QStringLiteral("department_id")));
    result.schoolName = textOf(settings->value(QStringLiteral("school_name")));
    result.currentSessionId = toInt(settings->value(QStringLiteral("current_session_id")));
    result.currentTermId = toInt(settings->value(QStringLiteral("current_term_id")));

    // Both names come from the settings' current session and term; the student row carries no
    // session or term.
    result.sessionName = getSessionName(*database, result.currentSessionId);
    result.termName = getTermName(*database, result.currentTermId);

    // Not Assigned stays when the department id is below 1, its row is missing or its name is
    // null.
    result.departmentName = QStringLiteral("Not Assigned");
    if (result.departmentId >= 1) {
        const auto department = database->queryOne(
            QStringLiteral("SELECT dept_name FROM departments WHERE dept_id = ? LIMIT 1"),
            { result.departmentId });
        if (department && !isNull(department->value(QStringLiteral("dept_name"))))
            result.departmentName = textOf(department->value(QStringLiteral("dept_name")));
    }

    QList<SubjectResult> subjects;
    QHash<qint64, qsizetype> subjectIndex;
    const QList<RowMap> subjectRows = database->query(
        QStringLiteral(
            "SELECT s.subject_id, s.subject_name FROM subject_departments sd INNER JOIN subjects s ON "
            "s.subject_id = sd.subject_id WHERE sd.dept_id = ? ORDER BY s.subject_name"),
        { result.departmentId });
    for (const RowMap &row : subjectRows) {
        const qint64 subjectId = toInt(row.value(QStringLiteral("subject_id")));
        // A subject linked twice to the department keeps its first entry; subjectIndex maps each
        // subject id to its position so assessment rows can update it in place.
        if (subjectIndex.contains(subjectId))
            continue;
        SubjectResult subject;
        subject.subjectId = subjectId;
        subject.name = textOf(row.value(QStringLiteral("subject_name")));
        subjectIndex.insert(subjectId, subjects.size());
        subjects.append(subject);
    }

    for (const AssessmentKind &kind : assessmentKinds) {
        const QList<RowMap> rows = getStudentAssessmentRows(QLatin1String(kind.name), result.classId,
            *database, result.studentId, result.currentTermId, result.userId);
        for (const RowMap &row : rows) {
            // Assessment rows for subjects outside the department's list are dropped.
            const auto found = subjectIndex.constFind(toInt(row.value(QStringLiteral("subject_id"))));
            if (found == subjectIndex.constEnd())
                continue;
            const qint64 correct = toInt(row.value(QStringLiteral("correct_answers")));
            const qint64 questions = toInt(row.value(QStringLiteral("total_questions")));
            SubjectResult &subject = subjects[*found];
            subject.*kind.correct = correct;
            subject.*kind.questions = questions;
            // The score scales the share of correct answers to the kind's maximum: 9 of 12 in
            // first CA gives 11.25, and 45 of 60 in the exam gives 52.5.
            subject.*kind.score = correct <= 0 || questions <= 0
                ? 0.0
                : round(double(correct) / double(questions) * kind.maximum);
            subject.*kind.percent = percentOf(correct, questions);
        }
    }
    // Runs after all three kinds so each total sees every score.
    calculateSubjectTotals(subjects);

    // Subjects without rows for a kind keep their zero defaults and add nothing to its sums.
    for (const AssessmentKind &kind : assessmentKinds) {
        qint64 questions = 0;
        qint64 correct = 0;
        double score = 0.0;
        for (const SubjectResult &subject : subjects) {
            questions += subject.*kind.questions;
            correct += subject.*kind.correct;
            score += subject.*kind.score;
        }
        // The overall counts and score accumulate unrounded; totalScore is rounded once after the
        // loop, not per kind.
        result.totalQuestions += questions;
        result.totalCorrect += correct;
        result.totalScore += score;
        result.*kind.questionSum = questions;
        result.*kind.scoreSum = round(score);
        // The kind's percent comes from the summed counts, so subjects with more questions weigh
        // more: 10 of 10 and 0 of 30 give 25.0.
        result.*kind.percentOverall = percentOf(correct, questions);
    }
    result.totalScore = round(result.totalScore);

    // The overall percentage is the mean of the subject totals, so it stays within 0 to 100.
    double subjectTotals = 0.0;
    for (const SubjectResult &subject : subjects)
        subjectTotals += subject.totalScore;
    // E.g. subject totals of 80 and 65 give 72.5.
    result.overallPercent = subjects.isEmpty() ? 0.0 : round(subjectTotals / double(subjects.size()));
    result.subjects = subjects;
    return result;
}
