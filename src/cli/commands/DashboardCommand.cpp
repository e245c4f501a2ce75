/*
 * Prints a student's dashboard record as JSON for one numeric student id. A missing record or a
 * KestrovaError prints to standard error and exits 1, while bad arguments throw CliUsageError.
 */
#include "CliArguments.h"
#include "CliOutput.h"
#include "Commands.h"
#include "Conversions.h"
#include "Error.h"
#include "LocalDB.h"

int runDashboardCommand(const QStringList &arguments)
{
    const CliArguments parsed(arguments, {});
    // Text that parseInteger does not accept yields no id and so ends in the same usage error as a
    // wrong argument count.
    const auto studentId
        = parsed.positional().size() == 1 ? parseInteger(parsed.positional().first()) : std::nullopt;
    if (!studentId || !parsed.unknown({}).isEmpty())
        throw CliUsageError { QStringLiteral("Usage: kestrova-cli dashboard STUDENT_ID") };

    try {
        const std::optional<DashboardRecord> record = LocalDB::getStudentDashboard(*studentId);
        if (!record) {
            CliOutput::printError(QStringLiteral("Student record not found."));
            return 1;
        }
        CliOutput::printJson(record->toJson());
        return 0;
    } catch (const KestrovaError &error) {
        CliOutput::printError(error.message());
        return 1;
    }
}
