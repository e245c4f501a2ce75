/*
 * Builds failed results and writes any result as an ordered JSON object.
 */
#include "DatabaseImportResult.h"

DatabaseImportResult DatabaseImportResult::failure(const QString &message)
{
    // A failure keeps the defaults: success is false, there is no package id and every count is
    // zero.
    DatabaseImportResult result;
    result.message = message;
    return result;
}

OrderedJson DatabaseImportResult::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json["success"] = success;
    json["message"] = message.toStdString();
    json["packageId"] = packageId ? OrderedJson(packageId->toStdString()) : OrderedJson(nullptr);
    json["tableCount"] = tableCount;
    json["totalRows"] = totalRows;
    json["imageCount"] = imageCount;
    return json;
}
