#pragma once

namespace eng {
class World;
}

namespace varnique {

// The output volume of the whole game (0 silences every source, music included): the audio
// device's, or a value of our own when the world has no device, so the switches still behave.
// Sound off is kept in the settings, and the next start begins silent.
float globalVolume(eng::World& world);
void setGlobalVolume(eng::World& world, float volume);
// The volume the settings keep, set at the start of a run.
void restoreGlobalVolume(eng::World& world);

inline constexpr const char* kSoundOffKey = "isSoundOff";

}  // namespace varnique
