/*
 * Turns rubbing with a held tool into washing progress. Each overlap report pairs the tool's tag
 * with the layer's tag, shifts the opacities by a small fixed amount and drains the matching ring.
 * Once a threshold is passed, stepDone records the step, tells the objects above, and puts the
 * tool away. Progress lives in the widgets' own alpha and fill values, so letting go and pressing
 * again carries on from where it was.
 */
#include "game/screens/handwash/apply_washing_material.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/sound_manager.hpp"
#include "game/fx/emit_shine_particles.hpp"

namespace varnique {

namespace {

// Amounts per overlap report, not per second: a layer going from 0 to 1 by kStep needs about 200
// reports.
constexpr float kStep = 0.005f;
constexpr float kCreamStep = 0.01f;

void addAlpha(eng::ui::ImageWidget* image, float delta) {
    if (image) image->alpha += delta;
}

void drain(eng::ui::ImageWidget* ring) {
    if (ring) ring->setFillAmount(ring->fillAmount() - kStep);
}

SoundManager* sound(eng::World& world) {
    return world.services().get<SoundManager>();
}

}  // namespace

void ApplyWashingMAterial::registerHandlers(eng::Handlers<ApplyWashingMAterial>& h) {
    h.on("OnPress", &ApplyWashingMAterial::onPress);
    h.on("OnOverlap", &ApplyWashingMAterial::onOverlap);
    h.on("PlaySoapSound", &ApplyWashingMAterial::playSoapSound);
    h.on("PlayShowerSound", &ApplyWashingMAterial::playShowerSound);
    h.on("PlayTowelSound", &ApplyWashingMAterial::playTowelSound);
    h.on("PlayCreamSound", &ApplyWashingMAterial::playCreamSound);
    h.on("StopSound", &ApplyWashingMAterial::stopSound);
}

// Positions are 0 soap, 1 shower, 2 towel, 3 cream. A bad index, an empty reference or an object
// without an image gives null, which drain ignores; only the cream needs its ring in order to
// finish.
eng::ui::ImageWidget* ApplyWashingMAterial::ring(int i) const {
    if (i < 0 || i >= int(greyCircles.size())) return nullptr;
    eng::Object* o = greyCircles[std::size_t(i)].get();
    return o ? o->getComponent<eng::ui::ImageWidget>() : nullptr;
}

void ApplyWashingMAterial::onOverlap(eng::Object* other) {
    if (!toolPress_ || !other) return;
    const std::string& tool = object().tag();
    const std::string& layerTag = other->tag();
    eng::ui::ImageWidget* layer = other->getComponent<eng::ui::ImageWidget>();

    // The "Soap" layer serves two tools: soap raises its alpha here, and the shower lowers it
    // again below.
    if (tool == "SoapOnScreen" && layerTag == "Soap") {
        if (!layer) return;
        layer->alpha += kStep;
        addAlpha(dirtTexture.get(), -kStep);
        drain(ring(0));
        if (layer->alpha > 0.999f) stepDone(1, false);
    } else if (tool == "ShowerOnScreen" && layerTag == "Soap") {
        if (!layer) return;
        eng::ui::ImageWidget* drops = waterDropsTexture.get();
        if (!drops) {
            // The shower could never finish: one line per press, not one per step.
            eng::logWarning("ApplyWashingMAterial: the shower has no water-drop layer");
            toolPress_ = false;
            return;
        }
        layer->alpha -= kStep;
        drain(ring(1));
        drops->alpha += kStep;
        // The drops' rise ends this step, not the foam's fall. Their alpha has to go past 1, so
        // limiting it to 1 would keep the shower from finishing.
        if (drops->alpha > 1.0f) stepDone(2, false);
    } else if (tool == "TowelOnScreen" && layerTag == "WaterDrops") {
        if (!layer) return;
        layer->alpha -= kStep;
        drain(ring(2));
        if (layer->alpha < 0.001f) stepDone(3, false);
    } else if (tool == "CreamOnScreen" && layerTag == "Cream") {
        if (!layer) return;
        // From alpha 0 and a full ring, about 100 reports fill the layer and bring the ring to
        // 0.5. About 100 more rub the layer down to 0.5 while the ring empties, which is the
        // remainder CreamCoat counts on.
        if (check_ == 0) {
            layer->alpha += kCreamStep;
            addAlpha(object().getComponent<eng::ui::ImageWidget>(), -kStep);
            drain(ring(3));
        }
        // The report that fills the layer falls through and starts the rubbing at once. Later ones
        // get past on check_ alone, as alpha has dropped below the threshold by then.
        if (layer->alpha > 0.999f)
            check_ = 1;
        else if (check_ != 1)
            return;
        layer->alpha -= kStep;
        drain(ring(3));
        eng::ui::ImageWidget* creamRing = ring(3);
        if (!creamRing) {
            eng::logWarning(
                "ApplyWashingMAterial: the cream has no progress ring to empty");  // once per press
            toolPress_ = false;
            return;
        }
        if (creamRing->fillAmount() < 0.001f) stepDone(4, true);
    }
}

void ApplyWashingMAterial::stepDone(int sequence, bool cream) {
    // The count must be stored before the message goes out, because HandWashPanel::enableNextItem
    // reads it to choose which slot to close and which to open.
    if (GameManager* manager = world().services().get<GameManager>()) manager->setWashingStep(sequence);
    world().messages().sendUpwards(object(), "EnableNextItem", {}, eng::Receiver::Required);
    if (EmitShineParticles* shine = world().services().find<EmitShineParticles>())
        shine->emitTheParticles();
    else
        eng::logWarning("ApplyWashingMAterial: no shine emitter in the scene");
    if (SoundManager* s = sound(world())) s->stopInGameLoop();
    if (cream)
        if (eng::ui::TweenScale* pulse = nextButtonScale.get()) pulse->setEnabled(true);
    // Hiding comes last, after the message has been sent from this object. The parent is hidden
    // where there is one, taking everything grouped with the tool along.
    if (eng::Object* group = object().parent())
        group->setActive(false);
    else
        object().setActive(false);
}

void ApplyWashingMAterial::playSoapSound() {
    if (SoundManager* s = sound(world())) s->playSoapSound();
}

void ApplyWashingMAterial::playShowerSound() {
    if (SoundManager* s = sound(world())) s->playShowerSound();
}

void ApplyWashingMAterial::playTowelSound() {
    if (SoundManager* s = sound(world())) s->playTowelSound();
}

void ApplyWashingMAterial::playCreamSound() {
    if (SoundManager* s = sound(world())) s->playCreamApplySound();
}

void ApplyWashingMAterial::stopSound() {
    if (SoundManager* s = sound(world())) s->stopInGameLoop();
}

}  // namespace varnique
