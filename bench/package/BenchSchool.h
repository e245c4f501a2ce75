// A generated school of realistic size for the import benchmark: students, questions
// and exam answers, the same rows whether written into a package document or inserted
// straight into SQLite.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace BenchSchool {

using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

struct Table
{
    std::string name;
    std::vector<std::string> columns;
    std::int64_t rowCount;
    // The values of row `index` (0-based), in column order.
    std::function<std::vector<Value>(std::int64_t index)> row;
};

// Tables of `totalRows` rows together: 5% students, 5% questions, 90% exam answers.
std::vector<Table> tables(std::int64_t totalRows);

// The "schema" member of the package document for these tables (JSON text).
std::string schemaJson();

// The plain package document (JSON text) holding every row.
std::string document(const std::vector<Table> &tables);

} // namespace BenchSchool
