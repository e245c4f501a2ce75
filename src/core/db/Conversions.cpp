#include "Conversions.h"

#include "RowMap.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

std::optional<qint64> parseInteger(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    // The pattern rejects hex, inner spaces and fractions. toLongLong then fails on overflow, as
    // with 9223372036854775808.
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> parseReal(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // A failed conversion that still yields infinity is accepted, so a text like 1e400 reads as
    // infinity rather than nothing.
    if (!ok && !std::isinf(value))
        return std::nullopt;
    return value;
}

qint64 toInt(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    // Bool counts as an integer, so true gives 1.
    case QMetaType::Bool:
        return value.toLongLong();
    case QMetaType::Double: {
        const double real = value.toDouble();
        // 9.2233720368547758e18 is 2^63, so NaN and reals outside the qint64 range give 0. Other
        // reals truncate toward zero: 2.9 gives 2 and -2.9 gives -2.
        if (std::isnan(real) || real >= 9.2233720368547758e18 || real < -9.2233720368547758e18)
            return 0;
        return qint64(std::trunc(real));
    }
    default:
        return parseInteger(textOf(value)).value_or(0);
    }
}

double toDouble(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Double:
        return value.toDouble();
    default:
        return parseReal(textOf(value)).value_or(0.0);
    }
}
