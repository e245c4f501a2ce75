// The lenient number readings used for every number read from a row.
#pragma once

#include <QVariant>
#include <optional>

// Integer: an integer unchanged; a real truncated toward zero; anything else through its
// text form as an optionally signed decimal integer, white space around it ignored.
// Unreadable or out of range gives 0.
qint64 toInt(const QVariant &value);

// Real: an integer or real as a real; anything else through its text form as an
// optionally signed decimal real (fraction and exponent allowed). Unreadable gives 0.0.
double toDouble(const QVariant &value);

// A text read strictly as a decimal integer (sign allowed, white space around it
// ignored); nothing when it does not parse or lies outside the 64-bit range.
std::optional<qint64> parseInteger(const QString &text);

// A text read as a decimal real; nothing when it does not parse.
std::optional<double> parseReal(const QString &text);
