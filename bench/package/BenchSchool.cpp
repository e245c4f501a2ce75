/*
 * Generates the import benchmark's school rows on demand and writes them out as one JSON package
 * document. tables() splits a total row count into students, questions and exam answers. Each
 * table gets a lambda that builds row i from the index alone, so the same rows come out whether
 * document() serialises them here or a caller binds them into SQLite. document() embeds
 * schemaJson() and walks every table's rows in order, and appendValue turns each Value into JSON
 * null, a number or a canonical string. Nothing is stored between calls; a row is rebuilt each
 * time it is asked for.
 */
#include "BenchSchool.h"

#include "JsonText.h"

#include <charconv>

namespace {

// Names and surnames are picked by different decimal digits of the row index, so nearby rows get
// different full names: index 123 takes names[3], surnames[2] and names[1].
const char *const names[]
    = { "Ada", "Bola", "Chidi", "Dayo", "Efe", "Funmi", "Gbenga", "Halima", "Ify", "Jide" };
const char *const surnames[]
    = { "Obi", "Ade", "Eze", "Bello", "Okoro", "Lawal", "Musa", "Okafor", "Yusuf", "Danjuma" };
// kinds is indexed by exam group, and letters by a residue mod 4, so every index stays within
// these four-entry and three-entry arrays.
const char *const kinds[] = { "first_ca", "second_ca", "exam" };
const char *const letters[] = { "a", "b", "c", "d" };

// to_chars writes the digits without a terminator, and the string is built from the buffer start
// up to the returned end pointer; 24 chars hold any int64, sign included.
std::string number(std::int64_t value)
{
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Each field is reduced into its range before formatting: index 61 gives day 6, hour 1, minute 1
// and second 7.
std::string timestamp(std::int64_t index)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "2024-12-%02d %02d:%02d:%02d", int(index % 28 + 1),
        int(index / 60 % 24), int(index % 60), int(index * 7 % 60));
    return buffer;
}

// Picks the output by the type the variant holds. Strings go through JsonText's canonical escaping
// and reals through JsonText::realText, so quotes and backslashes in question text come out as
// valid JSON.
void appendValue(std::string &out, const BenchSchool::Value &value)
{
    if (std::holds_alternative<std::nullptr_t>(value)) {
        out += "null";
    } else if (const auto *integer = std::get_if<std::int64_t>(&value)) {
        out += number(*integer);
    } else if (const auto *real = std::get_if<double>(&value)) {
        out += JsonText::realText(*real);
    } else {
        JsonText::appendCanonicalString(out, std::get<std::string>(value));
    }
}

} // namespace

namespace BenchSchool {

// The answers table takes the remainder, so the three counts always sum to totalRows: 1000000
// gives 50000 students, 50000 questions and 900000 answers.
std::vector<Table> tables(std::int64_t totalRows)
{
    const std::int64_t students = totalRows / 20;
    const std::int64_t questions = totalRows / 20;
    const std::int64_t answers = totalRows - students - questions;
    std::vector<Table> list;
    list.push_back({ "students",
        { "student_id", "user_id", "full_name", "registration_number", "class_id", "department_id", "gender",
            "status", "profile_image" },
        students, [](std::int64_t i) {
            // Ids start at 1 and user ids at 1001, the same offset the answer rows use; class ids
            // cycle 1..12, department ids 1..3, status is 1 and the image is null.
            return std::vector<Value> { i + 1, i + 1001,
                std::string(names[i % 10]) + " " + surnames[i / 10 % 10] + " " + names[i / 100 % 10],
                "KST/2024/" + number(100000 + i), i % 12 + 1, i % 3 + 1,
                std::string(i % 2 ? "male" : "female"), std::int64_t(1), nullptr };
        } });
    list.push_back({ "questions",
        { "id", "exam_id", "assessment_type", "question_type", "question", "option_a", "option_b", "option_c",
            "option_d", "correct_answer", "marks", "image" },
        questions, [](std::int64_t i) {
            // n runs from 2 to 98, so x^2 - nx = 0 has the roots 0 and n, and options a to c hold
            // n, 0 and -n. Every 40 consecutive questions share one exam_id, and marks 1.5 is the
            // only real value in the package.
            const std::string n = number(i % 97 + 2);
            return std::vector<Value> { i + 1, i / 40 + 1, std::string(kinds[i / 40 % 3]),
                std::string("objective"),
                "Question " + number(i + 1) + ": solve \\(x^{2} - " + n
                    + "x = 0\\) and give the \"largest\" root.",
                "\\(x = " + n + "\\)", "\\(x = 0\\)", "\\(x = -" + n + "\\)", std::string("none of these"),
                std::string(letters[i % 4]), 1.5, nullptr };
        } });
    list.push_back({ "exam_answers",
        { "id", "user_id", "student_id", "exam_id", "question_id", "selected_option", "submitted_at",
            "assessment_type" },
        answers, [students, questions](std::int64_t i) {
            // The question index cycles fastest, then the student: with 50000 questions, answer
            // 120000 is question 20000 of student 2. exam_id and assessment_type are derived from
            // the question exactly as in the questions rows, so each answer agrees with its
            // question.
            const std::int64_t question = i % questions;
            const std::int64_t student = i / questions % students;
            return std::vector<Value> { i + 1, student + 1001, student + 1, question / 40 + 1, question + 1,
                std::string(letters[i * 7 % 4]), timestamp(i), std::string(kinds[question / 40 % 3]) };
        } });
    return list;
}

// Primary columns are written non-nullable with auto_increment, all others nullable. Column names
// and order match the lists in tables(), which document() and the floor insert rely on.
std::string schemaJson()
{
    const auto column = [](const char *name, const char *type, bool primary = false) {
        return std::string("{\"name\":\"") + name + "\",\"data_type\":\"" + type
            + "\",\"nullable\":" + (primary ? "false,\"extra\":\"auto_increment\"" : "true") + "}";
    };
    return "{\"students\":{\"columns\":[" + column("student_id", "int(11)", true) + ","
        + column("user_id", "int(11)") + "," + column("full_name", "varchar(100)") + ","
        + column("registration_number", "varchar(30)") + "," + column("class_id", "int(11)") + ","
        + column("department_id", "int(11)") + "," + column("gender", "enum('male','female')") + ","
        + column("status", "tinyint(1)") + "," + column("profile_image", "varchar(255)")
        + "],\"primary_key\":[\"student_id\"]}," + "\"questions\":{\"columns\":["
        + column("id", "int(11)", true) + "," + column("exam_id", "int(11)") + ","
        + column("assessment_type", "varchar(20)") + "," + column("question_type", "varchar(20)") + ","
        + column("question", "text") + "," + column("option_a", "text") + "," + column("option_b", "text")
        + "," + column("option_c", "text") + "," + column("option_d", "text") + ","
        + column("correct_answer", "char(1)") + "," + column("marks", "decimal(5,2)") + ","
        + column("image", "varchar(255)") + "],\"primary_key\":[\"id\"]}," + "\"exam_answers\":{\"columns\":["
        + column("id", "int(11)", true) + "," + column("user_id", "int(11)") + ","
        + column("student_id", "int(11)") + "," + column("exam_id", "int(11)") + ","
        + column("question_id", "int(11)") + "," + column("selected_option", "char(1)") + ","
        + column("submitted_at", "datetime") + "," + column("assessment_type", "varchar(20)")
        + "],\"primary_key\":[\"id\"]}}";
}

// The schema comes first, then a "data" object keyed by table name, each an array of row objects
// keyed by column name.
std::string document(const std::vector<Table> &tables)
{
    std::string out = "{\"status\":\"success\",\"package\":{\"package_version\":1,\"database_version\":1,"
                      "\"package_id\":\"BENCH\"},\"schema\":"
        + schemaJson() + ",\"data\":{";
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const Table &table = tables[t];
        if (t > 0)
            out += ',';
        JsonText::appendCanonicalString(out, table.name);
        out += ":[";
        for (std::int64_t i = 0; i < table.rowCount; ++i) {
            if (i > 0)
                out += ',';
            out += '{';
            // Values are paired with columns by position, so a row lambda must return exactly one
            // value per column, in column order.
            const std::vector<Value> values = table.row(i);
            for (std::size_t c = 0; c < values.size(); ++c) {
                if (c > 0)
                    out += ',';
                JsonText::appendCanonicalString(out, table.columns[c]);
                out += ':';
                appendValue(out, values[c]);
            }
            out += '}';
        }
        out += ']';
    }
    out += "},\"question_images\":null}";
    return out;
}

} // namespace BenchSchool
