/*
 * Reads and writes the volume on the audio device's mixer when there is one, else in a variable of
 * this file.
 */
#include "game/screens/menus/global_volume.hpp"

#include "engine/audio/device.hpp"
#include "engine/core/world.hpp"

namespace varnique {

namespace {
// Starts at 1, so sound counts as on until a switch sets 0.
float withoutDevice = 1;
}

float globalVolume(eng::World& world) {
    if (eng::AudioDevice* device = world.service<eng::AudioDevice>()) return device->mixer().globalVolume();
    return withoutDevice;
}

void setGlobalVolume(eng::World& world, float volume) {
    if (eng::AudioDevice* device = world.service<eng::AudioDevice>()) {
        device->mixer().setGlobalVolume(volume);
        return;
    }
    withoutDevice = volume;
}

}  // namespace varnique
