#pragma once

#include "platform/Prompts.h"

#include <QString>

class Preferences;
class SoundEvents;
class cData;
class cScore;

// What the "Players" and "Hot Games" windows and the name entry box work with.
struct SelectWindows {
    const cData& data;
    Preferences& preferences;
    cScore& score;
    Prompts* prompts = nullptr;
    SoundEvents* sounds = nullptr;

    void PlaySound(const QString& event) const;
    // A message titled with the product's name; Ok when there is no one to ask.
    PromptAnswer Tell(const QString& text, PromptIcon icon, PromptButtons buttons = PromptButtons::Ok) const;
};
