// The filter choices of a results export; nothing stands for "All".
#pragma once

#include <QtGlobal>
#include <optional>

struct ExportSelection
{
    std::optional<qint64> classId;
    std::optional<qint64> sessionId;
    std::optional<qint64> termId;
    std::optional<qint64> departmentId;
};
