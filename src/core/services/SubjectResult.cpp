/*
 * Serializes one subject's line of the result sheet, keys in insertion order.
 */
#include "SubjectResult.h"

OrderedJson SubjectResult::toJson() const
{
    OrderedJson object = OrderedJson::object();
    object["subject_id"] = std::int64_t(subjectId);
    object["name"] = name.toStdString();
    object["first_ca_correct"] = std::int64_t(firstCaCorrect);
    object["first_ca_questions"] = std::int64_t(firstCaQuestions);
    object["first_ca_score"] = firstCaScore;
    object["first_ca_percent"] = firstCaPercent;
    object["second_ca_correct"] = std::int64_t(secondCaCorrect);
    object["second_ca_questions"] = std::int64_t(secondCaQuestions);
    object["second_ca_score"] = secondCaScore;
    object["second_ca_percent"] = secondCaPercent;
    object["exam_correct"] = std::int64_t(examCorrect);
    object["exam_questions"] = std::int64_t(examQuestions);
    object["exam_score"] = examScore;
    object["exam_percent"] = examPercent;
    // overall_percent and total_score carry the same value, both set by calculateSubjectTotals.
    object["overall_percent"] = overallPercent;
    object["total_score"] = totalScore;
    return object;
}
