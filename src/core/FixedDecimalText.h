#pragma once

#include <QString>

// The value as decimal text with exactly `decimals` digits after the point (0 to 3),
// rounded from its exact binary value, a value exactly halfway rounding away from zero:
// 0.125 gives "0.13", 1.005 (just below 1.005 in binary) gives "1.00", -0.125 gives
// "-0.13". Infinities and NaN give "inf", "-inf" and "nan".
QString fixedDecimalText(double value, int decimals);
