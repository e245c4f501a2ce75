/*
 * Prints one student's current-term result sheet as JSON for a numeric id. A missing or
 * non-numeric id, or extra options, is a usage error; an absent result or a KestrovaError prints a
 * message and exits 1.
 */
#include "CliArguments.h"
#include "CliOutput.h"
#include "Commands.h"
#include "Conversions.h"
#include "Error.h"
#include "ResultService.h"

int runResultsCommand(const QStringList &arguments)
{
    const CliArguments parsed(arguments, {});
    const auto studentId
        = parsed.positional().size() == 1 ? parseInteger(parsed.positional().first()) : std::nullopt;
    if (!studentId || !parsed.unknown({}).isEmpty())
        throw CliUsageError { QStringLiteral("Usage: kestrova-cli results STUDENT_ID") };

    try {
        // An empty optional means the service found no result information for the student.
        const std::optional<StudentResult> result = ResultService::getStudentResults(*studentId);
        if (!result) {
            CliOutput::printError(QStringLiteral("Student result information could not be found."));
            return 1;
        }
        CliOutput::printJson(result->toJson());
        return 0;
    } catch (const KestrovaError &error) {
        CliOutput::printError(error.message());
        return 1;
    }
}
