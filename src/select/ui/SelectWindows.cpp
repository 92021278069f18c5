/*
 * Gives the selection windows their sounds and messages; a null service is skipped, and Tell()
 * then answers Ok.
 */
#include "select/ui/SelectWindows.h"

#include "platform/Outside.h"
#include "rules/Catalogue.h"

void SelectWindows::PlaySound(const QString& event) const {
    if (sounds) {
        sounds->PlayEvent(event);
    }
}

PromptAnswer SelectWindows::Tell(const QString& text, PromptIcon icon, PromptButtons buttons) const {
    return prompts ? prompts->Message(text, icon, buttons, data.ProdName()) : PromptAnswer::Ok;
}
