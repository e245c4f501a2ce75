/*
 * Holds the table that main searches by name to run a command and walks to build --help. Each
 * entry pairs a name with its usage line, one-sentence summary and run function.
 */
#include "Commands.h"

const QList<CliCommand> &cliCommands()
{
    // A function-local static is built once on the first call and lives for the rest of the
    // process, so the returned reference stays valid. Entry order is the order the help lists
    // commands in.
    static const QList<CliCommand> commands = {
        {"login", "login REGISTRATION_NUMBER",
         "Signs a student in as the exam portal does and prints the student's row.", runLoginCommand},
        {"import", "import PACKAGE [--passphrase-file FILE]",
         "Replaces the offline database with a database package; prints the result as JSON.", runImportCommand},
        {"package", "package make DOCUMENT.json -o OUT.vqd | package inspect PACKAGE [--passphrase-file FILE]",
         "Builds a package from a plain document, or decrypts and checks one without touching the database.",
         runPackageCommand},
        {"config", "config set-passphrase | config set-installed",
         "Saves the package pass phrase read from standard input, or marks the installation as done.",
         runConfigCommand},
        {"dashboard", "dashboard STUDENT_ID",
         "Prints the student's exam dashboard: profile, current period, fees, eligibility and examinations.",
         runDashboardCommand},
        {"results", "results STUDENT_ID", "Prints the student's result sheet for the current term.",
         runResultsCommand},
        {"export", "export --class ID --session ID --term ID [--department ID]",
         "Writes the results of the class, session and term to the documents folder as the export page does "
         "and prints the file's path.",
         runExportCommand},
        {"math", "math check TEX | math render TEXT -o FILE.png [--width PX] [--font-size PX] [--color #RRGGBB]",
         "Typesets a formula in text style at 1 em and prints its size, or renders a question text to a picture.",
         runMathCommand},
    };
    return commands;
}
