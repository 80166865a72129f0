/*
 * Runs the command-line application on the standard streams with the arguments after the program
 * name, returning its exit code.
 */
#include "CliApplication.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTextStream in(stdin);
    zelvo::cli::CliApplication cli(out, err, in);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return cli.run(arguments);
}
