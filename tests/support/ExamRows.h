// SQL that adds examinations, questions and answers to the exam_school.sql fixture.
#pragma once

#include <QString>
#include <QStringList>

namespace ExamRows {

inline QString exam(qint64 id, qint64 subjectId, const QString &kind, qint64 classId = 1, qint64 termId = 1,
    const QString &startDate = QStringLiteral("2024-10-01 09:00:00"))
{
    return QStringLiteral("INSERT INTO exam_subjects VALUES (%1, '%2', 30, '%3', %4, %5, %6, 2);")
        .arg(id)
        .arg(startDate, kind)
        .arg(subjectId)
        .arg(classId)
        .arg(termId);
}

// `count` questions with ids firstId, firstId + 1, ... whose correct answer is `correct`.
inline QString questions(qint64 examId, const QString &kind, qint64 firstId, int count,
    const QString &correct = QStringLiteral("B"))
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows.append(QStringLiteral("(%1, %2, '%3', 'Q', 'a', 'b', 'c', 'd', '%4', NULL, 'objective', 1)")
                        .arg(firstId + i)
                        .arg(examId)
                        .arg(kind, correct));
    return QStringLiteral("INSERT INTO questions VALUES %1;").arg(rows.join(QStringLiteral(", ")));
}

// Answers to the questions firstId ... firstId + count - 1: the first `correct` of them
// "B", the others "A".
inline QString answers(qint64 userId, qint64 studentId, qint64 examId, const QString &kind, qint64 firstId,
    int count, int correct)
{
    QStringList rows;
    for (int i = 0; i < count; ++i)
        rows.append(QStringLiteral("(%1, %2, %3, %4, '%5', '2024-10-01T09:10:00.000', '%6')")
                        .arg(userId)
                        .arg(studentId)
                        .arg(examId)
                        .arg(firstId + i)
                        .arg(i < correct ? QStringLiteral("B") : QStringLiteral("A"), kind));
    return QStringLiteral(
        "INSERT INTO exam_answers (user_id, student_id, exam_id, question_id, selected_option, "
        "submitted_at, assessment_type) VALUES %1;")
        .arg(rows.join(QStringLiteral(", ")));
}

} // namespace ExamRows
