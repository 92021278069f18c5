#pragma once

#include <QString>
#include <QStringList>

// What the program's command line asks for: the usual options of a desktop program, and at most
// one saved game to open, which is what a file manager passes when a saved game is double-clicked.
struct CommandLine {
    enum class Action {
        Play,     // start the program (with `file` when one was named)
        ShowText, // print `text` on standard output and end
        Refuse,   // print `text` on standard error and end with status 2
    };
    Action action = Action::Play;
    QString text;          // ends with a line feed
    QString file;          // absolute path of the saved game to open; empty for none
    bool noSplash = false; // --no-splash: the main window comes at once
};

// `arguments` as the process received them, the program's name first, the toolkit's own options
// (-platform, -style, ...) still among them. A relative file name is taken from the current
// folder; a file: URL names its local file.
CommandLine ReadCommandLine(const QStringList& arguments);
