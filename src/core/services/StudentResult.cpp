/*
 * Serializes the result sheet, building the subjects array from each SubjectResult's own JSON
 * before the object, whose keys keep insertion order.
 */
#include "StudentResult.h"

OrderedJson StudentResult::toJson() const
{
    OrderedJson subjectList = OrderedJson::array();
    for (const SubjectResult &subject : subjects)
        subjectList.push_back(subject.toJson());

    OrderedJson object = OrderedJson::object();
    object["school_name"] = schoolName.toStdString();
    object["session_name"] = sessionName.toStdString();
    object["term_name"] = termName.toStdString();
    object["current_session_id"] = std::int64_t(currentSessionId);
    object["current_term_id"] = std::int64_t(currentTermId);
    // The student row is written as read, so its dept_name can be null while department_name reads
    // Not Assigned.
    object["student"] = ::toJson(student);
    object["student_id"] = std::int64_t(studentId);
    object["user_id"] = std::int64_t(userId);
    object["student_name"] = studentName.toStdString();
    object["registration_number"] = registrationNumber.toStdString();
    object["class_id"] = std::int64_t(classId);
    object["class_name"] = className.toStdString();
    object["department_id"] = std::int64_t(departmentId);
    object["department_name"] = departmentName.toStdString();
    object["subjects"] = subjectList;
    object["total_questions"] = std::int64_t(totalQuestions);
    object["total_correct"] = std::int64_t(totalCorrect);
    object["total_score"] = totalScore;
    object["overall_percent"] = overallPercent;
    // first_ca_total and its kin carry question counts; the *_score keys carry marks.
    object["first_ca_total"] = std::int64_t(firstCaTotal);
    object["first_ca_score"] = firstCaScore;
    object["first_ca_percent"] = firstCaPercent;
    object["second_ca_total"] = std::int64_t(secondCaTotal);
    object["second_ca_score"] = secondCaScore;
    object["second_ca_percent"] = secondCaPercent;
    object["exam_total"] = std::int64_t(examTotal);
    object["exam_score"] = examScore;
    object["exam_percent"] = examPercent;
    return object;
}
