#include "FixedDecimalText.h"

#include <QtGlobal>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::uint64_t powerOfTen(int exponent)
{
    std::uint64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

} // namespace

QString fixedDecimalText(double value, int decimals)
{
    Q_ASSERT(decimals >= 0 && decimals <= 3);
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");

    const QString sign = std::signbit(value) ? QStringLiteral("-") : QString();
    const double magnitude = std::fabs(value);
    const std::uint64_t scale = powerOfTen(decimals);
    if (magnitude >= 0x1p53) {
        // Every double this large is a whole number: nothing to round.
        return sign + QString::number(magnitude, 'f', decimals);
    }

    // magnitude = mantissa / 2^shift exactly, with mantissa below 2^53.
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    const auto mantissa = std::uint64_t(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;
    // Below 2^63: the scaled value is exact.
    const std::uint64_t scaled = mantissa * scale;
    std::uint64_t units = 0;
    if (shift <= 0) {
        units = scaled << -shift;
    } else if (shift < 64) {
        units = scaled >> shift;
        const std::uint64_t remainder = scaled & ((std::uint64_t(1) << shift) - 1);
        if (remainder >= (std::uint64_t(1) << (shift - 1)))
            ++units;
    }
    // With a shift of 64 or more the value lies below half a unit and rounds to 0.

    QString digits = QString::number(units);
    if (decimals == 0)
        return sign + digits;
    if (digits.size() <= decimals)
        digits = QString(decimals + 1 - digits.size(), QLatin1Char('0')) + digits;
    return sign + digits.left(digits.size() - decimals) + QLatin1Char('.') + digits.right(decimals);
}
