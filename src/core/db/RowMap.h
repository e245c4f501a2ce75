// One row of a query result: column name to value, in column order. Values are
// QVariant holding qint64 (integer), double (real), QString (text), QByteArray (blob)
// or nothing (an invalid QVariant: null).
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

class RowMap
{
public:
    using Entry = std::pair<QString, QVariant>;

    // Sets the value of `key`, keeping its place when it is already present.
    void insert(const QString &key, const QVariant &value);
    QVariant value(const QString &key) const;
    bool contains(const QString &key) const;
    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }

    const QList<Entry> &entries() const { return m_entries; }
    QStringList keys() const;

    // For QML: an unordered map of the same values (null becomes an invalid QVariant).
    QVariantMap toVariantMap() const;

    bool operator==(const RowMap &other) const = default;

private:
    QList<Entry> m_entries;
};

Q_DECLARE_METATYPE(RowMap)

// True when the value is SQL NULL.
inline bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// The value's text form; null gives the empty text and a real keeps its point (12.0).
QString textOf(const QVariant &value);
