#pragma once

#include "ToolCommands.h"

#include <QStringList>
#include <QTextStream>

// Runs one silkrow-tool command in-process with the given standard input and collects what it
// printed and its exit status.
struct Run {
    int status = -1;
    QString out;
    QString err;
    QStringList lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

inline Run Tool(const QStringList& args, const QString& input = QString()) {
    Run run;
    QString in = input;
    QTextStream inStream(&in);
    QTextStream outStream(&run.out);
    QTextStream errStream(&run.err);
    ToolIo io{inStream, outStream, errStream};
    run.status = RunTool(args, io);
    outStream.flush();
    errStream.flush();
    return run;
}
