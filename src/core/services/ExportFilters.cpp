/*
 * Serializes the four filter lists into one JSON object whose keys keep insertion order.
 */
#include "ExportFilters.h"

OrderedJson ExportFilters::toJson() const
{
    OrderedJson object = OrderedJson::object();
    object["classes"] = ::toJson(classes);
    object["sessions"] = ::toJson(sessions);
    object["terms"] = ::toJson(terms);
    object["departments"] = ::toJson(departments);
    return object;
}
