/*
 * Plays event sounds and finds icons for the dialogs from what the context carries.
 */
#include "table/dialogs/DialogContext.h"

#include "platform/Outside.h"
#include "table/icons/CommandIcons.h"

void DialogContext::PlaySound(const char* event) const {
    if (sounds != nullptr) {
        sounds->PlayEvent(QLatin1String(event));
    }
}

QIcon DialogContext::Icon(const QString& key) const {
    // Only an empty lookup falls back to CommandIcon; a null icon from a given lookup is returned
    // as it is.
    return icons ? icons(key) : CommandIcon(key);
}
