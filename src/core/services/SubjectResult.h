// One subject of a student's result sheet.
#pragma once

#include "JsonOutput.h"

#include <QString>

struct SubjectResult
{
    qint64 subjectId = 0;
    QString name;
    qint64 firstCaCorrect = 0;
    qint64 firstCaQuestions = 0;
    double firstCaScore = 0.0;
    double firstCaPercent = 0.0;
    qint64 secondCaCorrect = 0;
    qint64 secondCaQuestions = 0;
    double secondCaScore = 0.0;
    double secondCaPercent = 0.0;
    qint64 examCorrect = 0;
    qint64 examQuestions = 0;
    double examScore = 0.0;
    double examPercent = 0.0;
    // The subject total out of 100, kept twice as the record carries it.
    double overallPercent = 0.0;
    double totalScore = 0.0;

    // Fields in the order above, named subject_id, name, first_ca_correct, ...,
    // overall_percent, total_score.
    OrderedJson toJson() const;
};
