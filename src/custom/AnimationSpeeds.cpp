/*
 * Ties each speed's name and caption to its Preferences getter and setter in one constant table,
 * so that a caller can handle the settings in a loop, and mirrors speeds into slider positions and
 * back.
 */
#include "custom/AnimationSpeeds.h"

#include "storage/Preferences.h"

#include <algorithm>
#include <array>

namespace {

// The accessors as plain functions, so that the tables hold no member pointers.
template <int16_t (Preferences::*Getter)()> int16_t Get(Preferences& preferences) {
    return (preferences.*Getter)();
}
template <bool (Preferences::*Setter)(int16_t)> bool Set(Preferences& preferences, int16_t value) {
    return (preferences.*Setter)(value);
}

constexpr std::array<SpeedSetting, 4> kSpeeds{{
    {"CardSpeed", "Card Moving Speed : ", Get<&Preferences::GetCardSpeed>, Set<&Preferences::SetCardSpeed>},
    {"UndoSpeed", "Undo/Redo Speed : ", Get<&Preferences::GetUndoSpeed>, Set<&Preferences::SetUndoSpeed>},
    {"UndoallSpeed", "Undoall/Redoall Speed : ", Get<&Preferences::GetUndoallSpeed>,
     Set<&Preferences::SetUndoallSpeed>},
    {"ReplaySpeed", "Replay Speed : ", Get<&Preferences::GetReplaySpeed>, Set<&Preferences::SetReplaySpeed>},
}};

} // namespace

std::span<const SpeedSetting> SpeedSettings() {
    return kSpeeds;
}

int SliderFromSpeed(int speed) {
    // Clamped before the subtraction, so the result stays in 0..50: a stored 10 gives 40, a stored
    // 60 gives 0.
    return kSpeedSliderMax - std::clamp(speed, 0, kSpeedSliderMax);
}

int16_t SpeedFromSlider(int position) {
    // The same mirror undoes SliderFromSpeed for values in range (40 gives 10 again), and the
    // clamp keeps the narrowing lossless.
    return static_cast<int16_t>(kSpeedSliderMax - std::clamp(position, 0, kSpeedSliderMax));
}

QString SpeedCaption(const SpeedSetting& setting, int position) {
    return QLatin1String(setting.caption) + QString::number(position);
}
