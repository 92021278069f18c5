#pragma once

#include <QString>
#include <functional>
#include <optional>

// The questions and messages the program puts to the player. The program plugs in modal Qt
// dialogs; headless tests plug in a scripted implementation that answers by script and records
// what was asked, so no test ever opens a window.

enum class PromptIcon { None, Critical, Question, Exclamation, Information };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// An open or save dialog. `filter` keeps the program's own form, pairs of description and
// pattern separated by '|' ("Finished Game (*.qx1)|*.qx1").
struct FileDialogRequest {
    QString title;
    QString startFolder;
    QString fileName;
    QString filter;
    QString defaultExtension;
    bool confirmOverwrite = false; // save: ask before replacing an existing file
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // A message box; `title` is the application title unless a caller names another.
    virtual PromptAnswer Message(const QString& text, PromptIcon icon, PromptButtons buttons,
                                 const QString& title) = 0;
    // A small input box; nothing when the player cancels.
    virtual std::optional<QString> Input(const QString& prompt, const QString& title,
                                         const QString& initialText) = 0;
    // The chosen path, or an empty text when the player cancels.
    virtual QString OpenFile(const FileDialogRequest& request) = 0;
    virtual QString SaveFile(const FileDialogRequest& request) = 0;
    // A folder browser starting at `startFolder` with a status line; empty when cancelled.
    virtual QString ChooseFolder(const QString& title, const QString& startFolder, const QString& status) = 0;
};

// Asks for a name until the asking is over: `take` answers whether it is (the name was taken, or
// something said about it ends the matter); false asks again with the name as typed, to be mended
// rather than typed afresh. Cancel, or no name at all, ends it too.
inline void AskName(Prompts& prompts, const QString& prompt, const QString& title, const QString& initial,
                    const std::function<bool(const QString& name)>& take) {
    QString typed = initial;
    for (;;) {
        const std::optional<QString> name = prompts.Input(prompt, title, typed);
        if (!name || name->isEmpty() || take(*name)) {
            return;
        }
        typed = *name;
    }
}
