// The commands of kestrova-cli. Each takes the arguments after its name and answers the
// process exit code.
#pragma once

#include <QStringList>

struct CliCommand
{
    const char *name;
    const char *usage;
    const char *summary;
    int (*run)(const QStringList &arguments);
};

int runLoginCommand(const QStringList &arguments);
int runImportCommand(const QStringList &arguments);
int runPackageCommand(const QStringList &arguments);
int runConfigCommand(const QStringList &arguments);
int runDashboardCommand(const QStringList &arguments);
int runResultsCommand(const QStringList &arguments);
int runExportCommand(const QStringList &arguments);
int runMathCommand(const QStringList &arguments);

// Every command, in the order --help lists them.
const QList<CliCommand> &cliCommands();
