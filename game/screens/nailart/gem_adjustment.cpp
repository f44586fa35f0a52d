#include "game/screens/nailart/gem_adjustment.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/widget.hpp"
#include "game/core/game_manager.hpp"
#include "game/screens/nailart/nail_outline.hpp"

namespace varnique {

namespace {

int height(const eng::ui::Widget& w) {
    return static_cast<int>(std::lround(w.size.y));
}

// The width follows the height in the picture's own proportions, so a gem never turns oval.
void setHeight(eng::ui::ImageWidget& w, int h) {
    const eng::Texture* picture = w.picture();
    float aspect = 1;
    if (picture && picture->height() > 0)
        aspect = float(picture->width()) / float(picture->height());
    else if (w.size.y > 0)
        aspect = w.size.x / w.size.y;
    w.size = {float(h) * aspect, float(h)};
}

}  // namespace

eng::Object* GemAdjustment::gem() const {
    GameManager* manager = world().services().get<GameManager>();
    eng::Object* g = manager ? manager->currentGem() : nullptr;
    if (!g || g->doomed()) return nullptr;
    if (const eng::Object* holder = gemHolder.get(); holder && g->parent() != holder->child(0))
        return nullptr;
    return g;
}

void GemAdjustment::onPress(bool press) {
    eng::Object* gem = this->gem();
    auto* picture = gem ? gem->getComponent<eng::ui::ImageWidget>() : nullptr;
    const bool found = setting.change == GemChange::Size ? picture != nullptr : gem != nullptr;
    // A press with nothing to act on is told once, not every frame.
    if (!found) {
        if (press) eng::logInfo(std::string(setting.name) + ": there is no gem to change");
        changing_ = false;
        return;
    }
    // Back on the near side of the limit: the button works again.
    if (setting.change == GemChange::Size && setting.step * (setting.limit - float(height(*picture))) > 0)
        afterPressed_ = false;
    changing_ = press && !afterPressed_;
}

void GemAdjustment::onUpdate() {
    if (!changing_) return;
    eng::Object* gem = this->gem();
    if (!gem) {
        changing_ = false;
        return;
    }
    if (setting.change == GemChange::Turn) {
        gem->setLocalRotation(gem->localRotation() + setting.step);
        if (gem->localRotation() * std::copysign(1.0f, setting.step) >= setting.limit)
            gem->setLocalRotation(0);
        return;
    }
    auto* picture = gem->getComponent<eng::ui::ImageWidget>();
    if (!picture) return;
    const int next = height(*picture) + static_cast<int>(setting.step);
    // Growing stops where the gem would pass its nail's width.
    if (setting.step > 0 && gem->parent()) {
        const float nailWidth = outlineFor(*gem->parent(), nullptr).region.w;
        const float width = picture->size.y > 0 ? picture->size.x * float(next) / picture->size.y : 0;
        if (nailWidth > 0 && width > nailWidth) {
            changing_ = false;
            afterPressed_ = true;
            return;
        }
    }
    setHeight(*picture, next);
    // Tested after the change, so the gem ends one step past the limit.
    if (setting.step * (float(height(*picture)) - setting.limit) > 0) {
        changing_ = false;
        afterPressed_ = true;
    }
}

void GemAdjustment::registerHandlers(eng::Handlers<GemAdjustment>& h) {
    h.on("OnPress", &GemAdjustment::onPress);
}

}  // namespace varnique
