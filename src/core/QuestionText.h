// The texts of a question record that the examination screens show.
#pragma once

#include "RowMap.h"

#include <QString>

// The record's `question` in text form; the empty text when null.
QString questionText(const RowMap &question);
// The record's "option_" + the letter in lower case (option_b for "B") in text form;
// the empty text when null or missing.
QString optionText(const RowMap &question, const QString &letter);
