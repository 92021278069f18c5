#pragma once

#include <QString>
#include <cstdint>
#include <span>

class Preferences;

// The four animation speeds ("Animation" settings): each is a number of intermediate positions a
// moving card is drawn at, 0 being a jump. The dialog shows each on a slider from 0 to 50 whose
// position is 50 minus the stored value, so that further right is faster.
struct SpeedSetting {
    const char* name;    // the setting, and the control names: fra<name>, sld<name>
    const char* caption; // the frame's caption, followed by the slider's position
    int16_t (*get)(Preferences&);
    bool (*set)(Preferences&, int16_t);
};

inline constexpr int kSpeedSliderMax = 50;

std::span<const SpeedSetting> SpeedSettings();

// A stored speed outside 0..50 shows at the nearest end of the slider.
int SliderFromSpeed(int speed);
int16_t SpeedFromSlider(int position);
QString SpeedCaption(const SpeedSetting& setting, int position);
