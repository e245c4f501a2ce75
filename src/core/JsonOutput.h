// Conversion of row values and records to JSON that keeps member order and the
// integer/real distinction (reals are written with a decimal point).
#pragma once

#include "RowMap.h"

#include <nlohmann/json.hpp>

using OrderedJson = nlohmann::ordered_json;

OrderedJson toJson(const QVariant &value);
OrderedJson toJson(const RowMap &row);
OrderedJson toJson(const QList<RowMap> &rows);

// Indented JSON text (two spaces a level); invalid UTF-8 is replaced, never fatal.
std::string toIndentedText(const OrderedJson &json);
