// The outcome of one database package import, success or not.
#pragma once

#include "JsonOutput.h"

#include <QString>
#include <optional>

struct DatabaseImportResult
{
    bool success = false;
    QString message;
    // The header's "package_id" in text form; absent on failure and when there is none.
    std::optional<QString> packageId;
    qint64 tableCount = 0;
    qint64 totalRows = 0;
    qint64 imageCount = 0;

    static DatabaseImportResult failure(const QString &message);

    // {"success", "message", "packageId", "tableCount", "totalRows", "imageCount"}, in
    // that order; an absent package id is null.
    OrderedJson toJson() const;
};
