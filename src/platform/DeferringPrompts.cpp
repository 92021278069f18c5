/*
 * Sits in front of another set of prompts and forwards each call until deferring is switched on.
 * From then on it answers at once by itself, and the texts of plain OK messages pile up in a list
 * that TakeDeferred() hands over.
 */
#include "platform/DeferringPrompts.h"

#include <utility>

QStringList DeferringPrompts::TakeDeferred() {
    // Swapping in an empty list means no message is handed out twice.
    return std::exchange(m_deferred, QStringList());
}

PromptAnswer DeferringPrompts::Message(const QString& text, PromptIcon icon, PromptButtons buttons,
                                       const QString& title) {
    if (!m_deferring) {
        return m_inner->Message(text, icon, buttons, title);
    }
    // Only OK messages are kept, without title or icon; a question is answered with its declining
    // choice and leaves no trace.
    switch (buttons) {
    case PromptButtons::Ok:
        m_deferred.append(text);
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
        return PromptAnswer::No;
    case PromptButtons::AbortRetryIgnore:
        return PromptAnswer::Abort;
    default:
        return PromptAnswer::Cancel;
    }
}

std::optional<QString> DeferringPrompts::Input(const QString& prompt, const QString& title,
                                               const QString& initialText) {
    // An empty optional stands for a cancelled dialog here, as an empty path does in the file
    // dialogs below.
    return m_deferring ? std::nullopt : m_inner->Input(prompt, title, initialText);
}

QString DeferringPrompts::OpenFile(const FileDialogRequest& request) {
    return m_deferring ? QString() : m_inner->OpenFile(request);
}

QString DeferringPrompts::SaveFile(const FileDialogRequest& request) {
    return m_deferring ? QString() : m_inner->SaveFile(request);
}

QString DeferringPrompts::ChooseFolder(const QString& title, const QString& startFolder,
                                       const QString& status) {
    return m_deferring ? QString() : m_inner->ChooseFolder(title, startFolder, status);
}
