#pragma once

namespace eng {
class World;
}

namespace varnique {

// The output volume of the whole game (0 silences every source, music included): the audio
// device's, or a value of our own when the world has no device, so the switches still behave.
// It is never stored: every run starts with sound on.
float globalVolume(eng::World& world);
void setGlobalVolume(eng::World& world, float volume);

}  // namespace varnique
