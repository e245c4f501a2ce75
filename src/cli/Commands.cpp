#include "Commands.h"

const QList<CliCommand> &cliCommands()
{
    static const QList<CliCommand> commands = {
        {"login", "login REGISTRATION_NUMBER",
         "Signs a student in as the exam portal does and prints the student's row.", runLoginCommand},
    };
    return commands;
}
