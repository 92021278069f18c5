#pragma once

#include "platform/Prompts.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

// Answers every prompt from a script and records what was asked, so a headless test can check
// the question and choose the answer. An unscripted message box takes its first button, an
// unscripted input box or file dialog is cancelled.
class ScriptedPrompts : public Prompts {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Folder };
    struct Asked {
        Kind kind = Kind::Message;
        QString text; // message or input prompt, folder status line
        QString title;
        PromptIcon icon = PromptIcon::None;
        PromptButtons buttons = PromptButtons::Ok;
        QString initial; // input box text or folder start
        FileDialogRequest file;
    };

    QList<Asked> asked;
    QList<PromptAnswer> answers;
    QList<std::optional<QString>> inputs;
    QStringList paths; // for open, save and folder dialogs, in order
    // Called with each message as it is asked (to see what else is true at that moment).
    std::function<void(const Asked&)> onMessage;

    QStringList Messages() const {
        QStringList texts;
        for (const Asked& a : asked) {
            if (a.kind == Kind::Message) {
                texts.append(a.text);
            }
        }
        return texts;
    }

    PromptAnswer Message(const QString& text, PromptIcon icon, PromptButtons buttons,
                         const QString& title) override {
        asked.append({Kind::Message, text, title, icon, buttons, QString(), {}});
        if (onMessage) {
            onMessage(asked.last());
        }
        if (!answers.isEmpty()) {
            return answers.takeFirst();
        }
        switch (buttons) {
        case PromptButtons::YesNo:
        case PromptButtons::YesNoCancel:
            return PromptAnswer::Yes;
        case PromptButtons::RetryCancel:
            return PromptAnswer::Retry;
        case PromptButtons::AbortRetryIgnore:
            return PromptAnswer::Abort;
        default:
            return PromptAnswer::Ok;
        }
    }

    std::optional<QString> Input(const QString& prompt, const QString& title,
                                 const QString& initialText) override {
        asked.append(
            {Kind::Input, prompt, title, PromptIcon::None, PromptButtons::OkCancel, initialText, {}});
        return inputs.isEmpty() ? std::nullopt : inputs.takeFirst();
    }

    QString OpenFile(const FileDialogRequest& request) override { return File(Kind::OpenFile, request); }
    QString SaveFile(const FileDialogRequest& request) override { return File(Kind::SaveFile, request); }

    QString ChooseFolder(const QString& title, const QString& startFolder, const QString& status) override {
        asked.append(
            {Kind::Folder, status, title, PromptIcon::None, PromptButtons::OkCancel, startFolder, {}});
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }

private:
    QString File(Kind kind, const FileDialogRequest& request) {
        asked.append(
            {kind, QString(), request.title, PromptIcon::None, PromptButtons::OkCancel, QString(), request});
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
};
