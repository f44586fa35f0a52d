/*
 * Chooses a layer's picture once, at creation, from its folder and the manager's current
 * character; a later change of character doesn't reach it.
 */
#include "game/screens/handwash/character_layer.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/widget.hpp"
#include "game/core/game_manager.hpp"

namespace varnique {

void CharacterLayer::onCreate() {
    auto* picture = object().getComponent<eng::ui::TextureWidget>();
    if (!picture) {
        eng::logWarning("CharacterLayer: " + object().path() + " has no texture widget");
        return;
    }
    GameManager* manager = world().services().get<GameManager>();
    // Without a manager the path is the folder alone, with no character added.
    picture->setTexture(
        world().resources().loadTexture(folder + (manager ? manager->character() : std::string())));
}

}  // namespace varnique
