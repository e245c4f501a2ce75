// Everything the exam dashboard shows for one student, as LocalDB::getStudentDashboard
// computes it.
#pragma once

#include "JsonOutput.h"
#include "RowMap.h"

#include <QList>
#include <QString>

struct DashboardSettings
{
    QString sessionName;
    QString termName;
    // The current assessment type: "first_ca", "second_ca" or "exam".
    QString assessmentType;
    qint64 currentSessionId = 0;
    qint64 currentTermId = 0;

    // Keys in this order: session_name, term_name, assessment_type, current_session_id,
    // current_term_id.
    OrderedJson toJson() const;
};

struct DashboardRecord
{
    // students.* plus class_name and dept_name.
    RowMap student;
    DashboardSettings settings;
    double baseFee = 0.0;
    double extraFees = 0.0;
    double totalFees = 0.0;
    double totalPaid = 0.0;
    double amountOwed = 0.0;
    double halfTotalFee = 0.0;
    double oneThirdBase = 0.0;
    bool canTakeExam = false;
    // One row per examination with the added key attempt_status: "available", "resume"
    // or "submitted".
    QList<RowMap> exams;

    // Keys in this order: student, settings, base_fee, extra_fees, total_fees, total_paid,
    // amount_owed, half_total_fee, one_third_base, can_take_exam, exams.
    OrderedJson toJson() const;
};
