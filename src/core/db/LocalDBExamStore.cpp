// The examination module's working records: attempts and answers in school.db, the
// question order in the preference store.
#include "LocalDB.h"

#include "Conversions.h"
#include "DateTimeText.h"
#include "PreferenceStore.h"
#include "TimeSource.h"

#include <QRandomGenerator>
#include <algorithm>

namespace {

QString nowText()
{
    // Gives the local date-time text stored in submitted_at. start_time is stored differently, as
    // whole seconds.
    return localDateTimeText(TimeSource::instance().nowMicroseconds());
}

} // namespace

std::optional<RowMap> LocalDB::getExam(qint64 examId, qint64 classId)
{
    // Both joins are inner, so an exam whose subject or class row is missing is not found.
    return getDB()->queryOne(
        QStringLiteral("SELECT e.id, e.start_date, e.duration_minutes, e.assessment_type, e.subject_id, "
                       "e.class_id, s.subject_name, c.class_name FROM exam_subjects e "
                       "JOIN subjects s ON s.subject_id = e.subject_id "
                       "JOIN classes c ON c.class_id = e.class_id WHERE e.id = ? AND e.class_id = ? LIMIT 1"),
        { examId, classId });
}

QList<RowMap> LocalDB::getQuestions(qint64 examId, const QString &assessmentType)
{
    return getDB()->query(
        QStringLiteral("SELECT * FROM questions WHERE exam_id = ? AND assessment_type = ? ORDER BY id ASC"),
        { examId, assessmentType });
}

QList<RowMap> LocalDB::getTheoryQuestions(qint64 examId, const QString &assessmentType)
{
    // The type is trimmed and lowercased before the comparison, so " Theory " matches.
    return getDB()->query(QStringLiteral("SELECT * FROM questions WHERE exam_id = ? AND assessment_type = ? "
                                         "AND LOWER(TRIM(question_type)) = 'theory' ORDER BY id ASC"),
        { examId, assessmentType });
}

QString LocalDB::getStudentName(qint64 userId)
{
    const auto row = getDB()->queryOne(
        QStringLiteral("SELECT full_name FROM students WHERE user_id = ? LIMIT 1"), { userId });
    // Only a missing row or a null name gives "Student". An empty stored name is returned as "".
    if (!row || isNull(row->value(QStringLiteral("full_name"))))
        return QStringLiteral("Student");
    return textOf(row->value(QStringLiteral("full_name")));
}

QList<qint64> LocalDB::getQuestionOrder(
    qint64 userId, qint64 examId, const QString &assessmentType, const QList<RowMap> &questions)
{
    PreferenceStore &store = PreferenceStore::instance();
    // The key combines exam id, user id and assessment type, so each student keeps a separate
    // order for each exam and type.
    const QString key = PreferenceKeys::examOrder(examId, userId, assessmentType);

    QList<qint64> current;
    current.reserve(questions.size());
    for (const RowMap &question : questions)
        current.append(toInt(question.value(QStringLiteral("id"))));

    // A stored order is reused only when it has the same length and the same ids in any order. For
    // example, stored [3,1,2] against current [1,2,3] returns [3,1,2]. If a fourth question is
    // added, the lengths differ and a new order is made. An entry that does not parse counts as 0.
    if (const auto stored = store.getStringList(key); stored && stored->size() == current.size()) {
        QList<qint64> parsed;
        parsed.reserve(stored->size());
        for (const QString &entry : *stored)
            parsed.append(parseInteger(entry).value_or(0));
        QList<qint64> sortedParsed = parsed;
        QList<qint64> sortedCurrent = current;
        std::sort(sortedParsed.begin(), sortedParsed.end());
        std::sort(sortedCurrent.begin(), sortedCurrent.end());
        if (sortedParsed == sortedCurrent)
            return parsed;
    }

    QList<qint64> order = current;
    // A securely seeded QRandomGenerator meets std::shuffle's generator requirements. The result
    // is a different permutation for each new order.
    QRandomGenerator generator = QRandomGenerator::securelySeeded();
    std::shuffle(order.begin(), order.end(), generator);
    QStringList texts;
    texts.reserve(order.size());
    for (const qint64 id : order)
        texts.append(QString::number(id));
    // Ids are stored as decimal text, which is why the read path parses each entry back.
    store.setStringList(key, texts);
    return order;
}

void LocalDB::clearQuestionOrder(qint64 userId, qint64 examId, const QString &assessmentType)
{
    PreferenceStore::instance().remove(PreferenceKeys::examOrder(examId, userId, assessmentType));
}

QMap<qint64, QString> LocalDB::getSavedAnswers(qint64 userId, qint64 examId, const QString &assessmentType)
{
    const QList<RowMap> rows
        = getDB()->query(QStringLiteral("SELECT question_id, selected_option FROM exam_answers "
                                        "WHERE user_id = ? AND exam_id = ? AND assessment_type = ?"),
            { userId, examId, assessmentType });
    QMap<qint64, QString> answers;
    for (const RowMap &row : rows) {
        const QString option = textOf(row.value(QStringLiteral("selected_option")));
        // Rows with empty option text are skipped. When several rows share a question id, the
        // later one replaces the earlier in the map.
        if (option.isEmpty())
            continue;
        answers.insert(toInt(row.value(QStringLiteral("question_id"))), option);
    }
    return answers;
}

AttemptRecord LocalDB::getOrCreateAttempt(
    qint64 userId, qint64 examId, const QString &assessmentType, qint64 durationSeconds)
{
    const auto database = getDB();
    const auto found = database->queryOne(
        QStringLiteral(
            "SELECT id, user_id, exam_id, assessment_type, start_time, remaining_time, submitted, "
            "submitted_at FROM exam_attempts WHERE user_id = ? AND exam_id = ? AND assessment_type = ? "
            "LIMIT 1"),
        { userId, examId, assessmentType });
    // An existing attempt is returned as stored, even a submitted one. In that case
    // durationSeconds is ignored. The first field is true only when submitted is 1.
    if (found)
        return { toInt(found->value(QStringLiteral("submitted"))) == 1, *found };

    // Milliseconds are divided by 1000 and truncated, so 1500 ms stores 1.
    const qint64 startTime = TimeSource::instance().nowMilliseconds() / 1000;
    database->execute(
        QStringLiteral("INSERT INTO exam_attempts (user_id, exam_id, assessment_type, start_time, "
                       "remaining_time, submitted) VALUES (?, ?, ?, ?, ?, ?)"),
        { userId, examId, assessmentType, startTime, durationSeconds, 0 });
    // The returned row is built from the inserted values rather than read back. Unlike a found
    // row, it has no submitted_at key.
    RowMap attempt;
    attempt.insert(QStringLiteral("id"), database->lastInsertRowId());
    attempt.insert(QStringLiteral("user_id"), userId);
    attempt.insert(QStringLiteral("exam_id"), examId);
    attempt.insert(QStringLiteral("assessment_type"), assessmentType);
    attempt.insert(QStringLiteral("start_time"), startTime);
    attempt.insert(QStringLiteral("remaining_time"), durationSeconds);
    attempt.insert(QStringLiteral("submitted"), qint64(0));
    return { false, attempt };
}

bool LocalDB::saveAnswer(
    qint64 userId, qint64 examId, const QString &assessmentType, qint64 questionId, const QString &answer)
{
    const auto database = getDB();
    // One transaction: the look-up and the insert cannot be split by another save, and
    // the commit makes the answer durable before the call returns.
    Transaction transaction(*database);
    const auto attempt
        = database->queryOne(QStringLiteral("SELECT submitted FROM exam_attempts WHERE user_id = ? AND "
                                            "exam_id = ? AND assessment_type = ? LIMIT 1"),
            { userId, examId, assessmentType });
    // Saving is refused only when an attempt exists and is marked submitted. A missing attempt row
    // does not stop the save.
    if (attempt && toInt(attempt->value(QStringLiteral("submitted"))) == 1)
        return false;

    const auto student = database->queryOne(
        QStringLiteral("SELECT student_id FROM students WHERE user_id = ? LIMIT 1"), { userId });
    // Returning here destroys the transaction, which rolls back; nothing has been written at this
    // point.
    if (!student)
        return false;
    const qint64 studentId = toInt(student->value(QStringLiteral("student_id")));

    const QString savedAt = nowText();
    const auto existing
        = database->queryOne(QStringLiteral("SELECT id FROM exam_answers WHERE user_id = ? AND exam_id = ? "
                                            "AND question_id = ? AND assessment_type = ? LIMIT 1"),
            { userId, examId, questionId, assessmentType });
    // An existing row keeps its student_id, which is written only on insert. The UPDATE changes
    // every row matching the key.
    if (existing) {
        database->execute(
            QStringLiteral("UPDATE exam_answers SET selected_option = ?, submitted_at = ? WHERE user_id = ? "
                           "AND exam_id = ? AND question_id = ? AND assessment_type = ?"),
            { answer, savedAt, userId, examId, questionId, assessmentType });
    } else {
        database->execute(
            QStringLiteral("INSERT INTO exam_answers (user_id, student_id, exam_id, question_id, "
                           "selected_option, submitted_at, assessment_type) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            { userId, studentId, examId, questionId, answer, savedAt, assessmentType });
    }
    // This line is reached only when every statement succeeded. An exception from any query rolls
    // everything back through the destructor.
    transaction.commit();
    return true;
}

void LocalDB::saveRemainingTime(
    qint64 userId, qint64 examId, const QString &assessmentType, qint64 remainingSeconds)
{
    getDB()->execute(
        QStringLiteral("UPDATE exam_attempts SET remaining_time = ? WHERE user_id = ? AND exam_id = ? "
                       "AND assessment_type = ? AND submitted = 0"),
        { std::max<qint64>(remainingSeconds, 0), userId, examId, assessmentType });
}

bool LocalDB::submitExam(qint64 userId, qint64 examId, const QString &assessmentType)
{
    // Requiring submitted = 0 makes a second call change no rows. For example, the first call
    // returns true and a repeat returns false. An attempt whose submitted value is null is not
    // matched either.
    const qint64 changed = getDB()->execute(
        QStringLiteral(
            "UPDATE exam_attempts SET submitted = 1, submitted_at = ?, remaining_time = 0 WHERE user_id = ? "
            "AND exam_id = ? AND assessment_type = ? AND submitted = 0"),
        { nowText(), userId, examId, assessmentType });
    return changed > 0;
}
