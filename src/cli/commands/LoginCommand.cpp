/*
 * Signs a student in by registration number through StudentSignIn. Any status other than Success
 * prints the outcome's message and exits 1, and success prints the student as JSON.
 */
#include "CliArguments.h"
#include "CliOutput.h"
#include "Commands.h"
#include "StudentSignIn.h"

int runLoginCommand(const QStringList &arguments)
{
    const CliArguments parsed(arguments, {});
    if (parsed.positional().size() != 1 || !parsed.unknown({}).isEmpty())
        throw CliUsageError{QStringLiteral("Usage: kestrova-cli login REGISTRATION_NUMBER")};

    const SignInOutcome outcome = StudentSignIn::signIn(parsed.positional().first());
    if (outcome.status != SignInOutcome::Status::Success) {
        CliOutput::printError(outcome.message);
        return 1;
    }
    CliOutput::printJson(toJson(outcome.student));
    return 0;
}
