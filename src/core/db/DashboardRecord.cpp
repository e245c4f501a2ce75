/*
 * Serializes the dashboard settings and record to ordered JSON with keys in the order written. The
 * student row and the exam list go through the shared row converters.
 */
#include "DashboardRecord.h"

OrderedJson DashboardSettings::toJson() const
{
    OrderedJson object = OrderedJson::object();
    object["session_name"] = sessionName.toStdString();
    object["term_name"] = termName.toStdString();
    object["assessment_type"] = assessmentType.toStdString();
    // The explicit 64-bit cast stores the ids as signed JSON integers.
    object["current_session_id"] = std::int64_t(currentSessionId);
    object["current_term_id"] = std::int64_t(currentTermId);
    return object;
}

OrderedJson DashboardRecord::toJson() const
{
    OrderedJson object = OrderedJson::object();
    // The leading :: reaches the free row converters, which the member toJson would otherwise
    // hide.
    object["student"] = ::toJson(student);
    object["settings"] = settings.toJson();
    object["base_fee"] = baseFee;
    object["extra_fees"] = extraFees;
    object["total_fees"] = totalFees;
    object["total_paid"] = totalPaid;
    object["amount_owed"] = amountOwed;
    object["half_total_fee"] = halfTotalFee;
    object["one_third_base"] = oneThirdBase;
    object["can_take_exam"] = canTakeExam;
    object["exams"] = ::toJson(exams);
    return object;
}
