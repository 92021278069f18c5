/*
 * Hands RunTool the standard streams and the arguments after the program name, and exits with the
 * status it returns.
 */
#include "ToolCommands.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    ToolIo io{in, out, err};
    const int status = RunTool(QCoreApplication::arguments().mid(1), io);
    out.flush();
    err.flush();
    return status;
}
