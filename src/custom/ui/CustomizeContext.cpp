/*
 * Takes the title from the program data and plays event sounds, silently skipping them without
 * sounds.
 */
#include "custom/ui/CustomizeContext.h"

#include "platform/Outside.h"
#include "rules/Catalogue.h"

QString CustomizeContext::Title() const {
    return data.ProdName();
}

void CustomizeContext::PlaySound(const char* event) const {
    if (sounds) {
        sounds->PlayEvent(QLatin1String(event));
    }
}
