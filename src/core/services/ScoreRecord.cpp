/*
 * Serializes one score record to a JSON object whose keys keep insertion order, with ids and
 * counts as 64-bit integers and marks as floating-point numbers.
 */
#include "ScoreRecord.h"

OrderedJson ScoreRecord::toJson() const
{
    OrderedJson object = OrderedJson::object();
    object["student_id"] = std::int64_t(studentId);
    object["user_id"] = std::int64_t(userId);
    object["student_name"] = studentName.toStdString();
    object["full_name"] = fullName.toStdString();
    object["registration_number"] = registrationNumber.toStdString();
    object["class_id"] = std::int64_t(classId);
    object["class_name"] = className.toStdString();
    object["department_id"] = std::int64_t(departmentId);
    object["department_name"] = departmentName.toStdString();
    object["subject_id"] = std::int64_t(subjectId);
    object["subject_name"] = subjectName.toStdString();
    object["session_id"] = std::int64_t(sessionId);
    object["session_name"] = sessionName.toStdString();
    object["term_id"] = std::int64_t(termId);
    object["term_name"] = termName.toStdString();
    // The raw correct counts come before the capped marks, so a reader sees answers lost to a cap,
    // e.g. exam_correct 74 beside exam 70.
    object["first_ca_correct"] = std::int64_t(firstCaCorrect);
    object["second_ca_correct"] = std::int64_t(secondCaCorrect);
    object["exam_correct"] = std::int64_t(examCorrect);
    object["first_ca"] = firstCa;
    object["second_ca"] = secondCa;
    object["exam"] = exam;
    object["total"] = total;
    return object;
}
