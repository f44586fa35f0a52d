/*
 * Reads and sets the output volume through the audio device's mixer, or through a variable when
 * there is no device, and remembers in the settings only whether sound was off.
 */
#include "game/core/global_volume.hpp"

#include "engine/audio/device.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/world.hpp"

namespace varnique {

namespace {
float withoutDevice = 1;
}

float globalVolume(eng::World& world) {
    if (eng::AudioDevice* device = world.service<eng::AudioDevice>()) return device->mixer().globalVolume();
    return withoutDevice;
}

namespace {

void apply(eng::World& world, float volume) {
    if (eng::AudioDevice* device = world.service<eng::AudioDevice>())
        device->mixer().setGlobalVolume(volume);
    else
        withoutDevice = volume;
}

}  // namespace

void setGlobalVolume(eng::World& world, float volume) {
    apply(world, volume);
    // Sound on is the default and leaves nothing stored.
    if (volume == 0)
        world.settings().setInt(kSoundOffKey, 1);
    else
        world.settings().deleteKey(kSoundOffKey);
}

// Only silence survives a restart: after setting 0.5 no key is stored, so this restores 1; after 0
// it restores 0.
void restoreGlobalVolume(eng::World& world) {
    apply(world, world.settings().getInt(kSoundOffKey, 0) != 0 ? 0.0f : 1.0f);
}

}  // namespace varnique
