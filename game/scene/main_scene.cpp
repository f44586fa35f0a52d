/*
 * Registers the main scene's builder and, when that runs, creates the scene's objects in code. The
 * order counts: the manager is offered as a service and the sound manager is made before the
 * panels, whose construction looks both up.
 */
#include "game/scene/main_scene.hpp"

#include "engine/core/camera.hpp"
#include "engine/core/object.hpp"
#include "game/capture/capture_gallery_screenshot.hpp"
#include "game/capture/screenshot_sharer.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/scene/screen_panels.hpp"

namespace varnique {

void registerScenes(eng::World& w) {
    w.scenes().add(kMainScene, &buildMainScene);
}

void buildMainScene(eng::World& w) {
    eng::Object& camera = w.create("Main Camera");
    camera.setTag("Camera");
    camera.addComponent<eng::Camera>();

    eng::Object& managerObject = w.create("GameManager");
    managerObject.setTag("GameManager");
    auto* manager = managerObject.addComponent<GameManager>();
    // The screens below read its catalogue as they are built, before the scene's objects start; a
    // manager already in charge (the scene loaded again) stays so.
    if (!w.services().find<GameManager>()) w.services().provide(*manager);

    // Has to precede the panels: addClickSound searches for "SoundManager" once, while a button is
    // being built, and a button that finds none stays silent.
    buildSoundManager(w);

    eng::Object& sharerObject = w.create("ScreenshotSharer");
    sharerObject.addComponent<ScreenshotSharer>();
    w.scenes().keepAcrossLoads(sharerObject);
    eng::Object& galleryObject = w.create("CaptureGalleryScreenshot");
    galleryObject.addComponent<CaptureGalleryScreenshot>();
    w.scenes().keepAcrossLoads(galleryObject);

    eng::Object& navigationObject = w.create("GameNavigationController");
    navigationObject.setTag("GameNavigationController");
    auto* navigation = navigationObject.addComponent<GameNavigationController>();
    navigation->mode = Mode::Templates;
    navigation->initialState = GameState::GDPRConsentPopup;
    // Each build call creates its screen right here. The navigation stores the address of the
    // returned panel, in the order of panelLayouts(), so a builder must return a component that
    // lives on in the world.
    for (const PanelLayout& layout : panelLayouts()) navigation->panels.emplace_back(&layout.build(w));
}

}  // namespace varnique
