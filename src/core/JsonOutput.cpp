/*
 * Turns row values, records and lists of records into ordered JSON, recursing through lists and
 * nested RowMap values, and renders the result as indented text.
 */
#include "JsonOutput.h"

OrderedJson toJson(const QVariant &value)
{
    // Null values become JSON null before the type switch is consulted.
    if (isNull(value))
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        // Every integer type widens to a signed 64-bit value, so UInt and Long stay JSON integers
        // instead of becoming reals.
        return std::int64_t(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QByteArray:
        // JSON has no binary type, so byte arrays are written as Base64 text.
        return value.toByteArray().toBase64().toStdString();
    case QMetaType::QStringList: {
        OrderedJson list = OrderedJson::array();
        for (const QString &item : value.toStringList())
            list.push_back(item.toStdString());
        return list;
    }
    case QMetaType::QVariantList: {
        OrderedJson list = OrderedJson::array();
        for (const QVariant &item : value.toList())
            list.push_back(toJson(item));
        return list;
    }
    // Any other type becomes a nested object if it converts to RowMap, and otherwise becomes its
    // text form.
    default:
        if (value.canConvert<RowMap>())
            return toJson(value.value<RowMap>());
        return value.toString().toStdString();
    }
}

OrderedJson toJson(const RowMap &row)
{
    OrderedJson object = OrderedJson::object();
    for (const auto &[key, value] : row.entries())
        object[key.toStdString()] = toJson(value);
    return object;
}

OrderedJson toJson(const QList<RowMap> &rows)
{
    OrderedJson list = OrderedJson::array();
    for (const RowMap &row : rows)
        list.push_back(toJson(row));
    return list;
}

std::string toIndentedText(const OrderedJson &json)
{
    // With ensure_ascii false, non-ASCII characters stay as UTF-8 instead of becoming escape
    // sequences.
    return json.dump(2, ' ', false, OrderedJson::error_handler_t::replace);
}
