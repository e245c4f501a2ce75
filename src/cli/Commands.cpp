#include "Commands.h"

const QList<CliCommand> &cliCommands()
{
    static const QList<CliCommand> commands = {
        {"login", "login REGISTRATION_NUMBER",
         "Signs a student in as the exam portal does and prints the student's row.", runLoginCommand},
        {"dashboard", "dashboard STUDENT_ID",
         "Prints the student's exam dashboard: profile, current period, fees, eligibility and examinations.",
         runDashboardCommand},
        {"results", "results STUDENT_ID", "Prints the student's result sheet for the current term.",
         runResultsCommand},
        {"export", "export --class ID --session ID --term ID [--department ID]",
         "Writes the results of the class, session and term to the documents folder as the export page does "
         "and prints the file's path.",
         runExportCommand},
    };
    return commands;
}
