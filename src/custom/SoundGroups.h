#pragma once

#include <QString>
#include <span>

// How the Sounds dialog lists the events: seven groups below the root "Sound Schemes", each with
// its events as leaves, a leaf being the event's text and its tag.
struct SoundLeaf {
    const char* text;
    const char* tag;
};
struct SoundGroup {
    const char* name;
    std::span<const SoundLeaf> leaves;
};

std::span<const SoundGroup> SoundGroups();
