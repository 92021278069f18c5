#pragma once

#include "platform/Prompts.h"

#include <QStringList>
#include <memory>

// The program's prompts, passed through to the real ones, except while the program closes in a
// way that cannot wait for the player (a termination signal, the end of the desktop session):
// then every message is kept to be told at the next start instead of being shown, every question
// gets its "no" (or "cancel") answer without being asked, and every other dialog is cancelled.
class DeferringPrompts : public Prompts {
public:
    explicit DeferringPrompts(std::unique_ptr<Prompts> inner) : m_inner(std::move(inner)) {}

    Prompts& Inner() const { return *m_inner; }
    void SetDeferring(bool deferring) { m_deferring = deferring; }
    bool Deferring() const { return m_deferring; }
    // The messages kept while deferring, oldest first; the list is emptied.
    QStringList TakeDeferred();

    PromptAnswer Message(const QString& text, PromptIcon icon, PromptButtons buttons,
                         const QString& title) override;
    std::optional<QString> Input(const QString& prompt, const QString& title,
                                 const QString& initialText) override;
    QString OpenFile(const FileDialogRequest& request) override;
    QString SaveFile(const FileDialogRequest& request) override;
    QString ChooseFolder(const QString& title, const QString& startFolder, const QString& status) override;

private:
    std::unique_ptr<Prompts> m_inner;
    bool m_deferring = false;
    QStringList m_deferred;
};
