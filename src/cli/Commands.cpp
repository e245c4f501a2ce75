#include "Commands.h"

const QList<CliCommand> &cliCommands()
{
    static const QList<CliCommand> commands = {
        {"login", "login REGISTRATION_NUMBER",
         "Signs a student in as the exam portal does and prints the student's row.", runLoginCommand},
        {"math", "math check TEX | math render TEXT -o FILE.png [--width PX] [--font-size PX] [--color #RRGGBB]",
         "Typesets a formula in text style at 1 em and prints its size, or renders a question text to a picture.",
         runMathCommand},
    };
    return commands;
}
