/*
 * Formats a microsecond timestamp as local time with three fractional digits, adding three more
 * only when the sub-millisecond part is not zero.
 */
#include "DateTimeText.h"

#include <QDateTime>

QString localDateTimeText(qint64 microsecondsSinceEpoch)
{
    qint64 seconds = microsecondsSinceEpoch / 1'000'000;
    qint64 fraction = microsecondsSinceEpoch % 1'000'000;
    // Division truncates toward zero, so -1 microsecond gives seconds 0 and fraction -1. This step
    // turns that into seconds -1 and fraction 999999.
    if (fraction < 0) {
        fraction += 1'000'000;
        seconds -= 1;
    }
    QString text = QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    text += QLatin1Char('.') + QString::number(fraction / 1000).rightJustified(3, QLatin1Char('0'));
    if (fraction % 1000 != 0)
        text += QString::number(fraction % 1000).rightJustified(3, QLatin1Char('0'));
    return text;
}
