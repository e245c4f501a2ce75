#pragma once

#include <QString>

// Local date and time of a moment (microseconds since the epoch) in ISO 8601 extended form
// without a zone: 2024-03-05T14:07:09.123, with three more digits when the microseconds
// are not zero (2024-03-05T14:07:09.123456).
QString localDateTimeText(qint64 microsecondsSinceEpoch);
