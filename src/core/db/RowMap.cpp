/*
 * Keeps a row as a list of name/value pairs that is searched from the front, so each lookup costs
 * one pass over the columns but the column order is kept. textOf gives a stored value as text:
 * blobs are read as UTF-8 and whole reals keep a point.
 */
#include "RowMap.h"

#include <QLocale>

void RowMap::insert(const QString &key, const QVariant &value)
{
    // A key that is already present is overwritten where it stands, so size() counts distinct
    // names and the column order does not change.
    for (Entry &entry : m_entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_entries.append({key, value});
}

QVariant RowMap::value(const QString &key) const
{
    for (const Entry &entry : m_entries) {
        if (entry.first == key)
            return entry.second;
    }
    // An absent key gives an invalid QVariant, which isNull reads as SQL NULL, so a missing column
    // looks like a null one.
    return {};
}

bool RowMap::contains(const QString &key) const
{
    for (const Entry &entry : m_entries) {
        if (entry.first == key)
            return true;
    }
    return false;
}

QStringList RowMap::keys() const
{
    QStringList keys;
    keys.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        keys.append(entry.first);
    return keys;
}

QVariantMap RowMap::toVariantMap() const
{
    QVariantMap map;
    for (const Entry &entry : m_entries)
        map.insert(entry.first, entry.second);
    return map;
}

QString textOf(const QVariant &value)
{
    if (isNull(value))
        return {};
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    if (value.typeId() == QMetaType::Double) {
        // A real keeps its point: 12.0, not 12.
        QString text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        // The 'n' test leaves inf and nan as they are. For example 12.0 prints as "12" and becomes
        // "12.0", while "1e+20" and "0.5" are kept unchanged.
        if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n')))
            text += QStringLiteral(".0");
        return text;
    }
    return value.toString();
}
