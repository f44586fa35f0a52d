/*
 * Runs the rating popup: it lights stars, opens the store page or a feedback mail, and leads the
 * player on. When offered on the way to another screen, it keeps that target in leadsTo_, and
 * close goes there after popping the popup. Not now, the cross, the back key and rate all leave
 * through close; the feedback mail leaves the popup open. The star count stays in the popup and is
 * not sent with either link.
 */
#include "game/screens/menus/rate_script.hpp"

#include <cctype>
#include <charconv>
#include <cstdio>

#include "engine/core/check.hpp"
#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui/widget.hpp"
#include "game/catalogue/cell_number.hpp"
#include "game/core/app_links.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/sound_manager.hpp"
#include "game/screens/menus/my_escape_url.hpp"

namespace varnique {

namespace {

void playClick(eng::World& world) {
    if (SoundManager* sound = world.services().get<SoundManager>()) sound->playButtonClickSound();
}

void showStar(eng::Object& star, const eng::TexturePtr& picture) {
    if (auto* widget = star.getComponent<eng::ui::TextureWidget>()) widget->setTexture(picture);
}

}  // namespace

void RateScript::onCreate() {
    rateUsURL_ = app_links::storePageLink(world().settings());
    stars.clear();
    if (eng::Object* root = starsRoot.get())
        for (eng::Object* star : root->children()) stars.emplace_back(star);
    currentStars_ = 1;
}

void RateScript::btnStarClicked(eng::Object* star) {
    playClick(world());
    if (!star) return;
    const std::string& name = star->name();
    int n = 0;
    // A star whose name is no number of at least 1 is reported and ignored, leaving the pictures
    // and the count as they were.
    if (!ENG_VERIFY(readCellNumber(name, n) && n >= 1,
                    "RateScript: a star is named \"" + name + "\", not by its number"))
        return;
    // All stars are emptied before the first n are filled, so a lower choice also puts stars out:
    // after 5, a click on "3" leaves indexes 0 to 2 full.
    for (const eng::Ref<eng::Object>& s : stars)
        if (eng::Object* o = s.get()) showStar(*o, emptyStar);
    for (int i = 0; i < n && i < static_cast<int>(stars.size()); ++i)
        if (eng::Object* o = stars[std::size_t(i)].get()) showStar(*o, fullStar);
    currentStars_ = n;
}

void RateScript::offerOnTheWayTo(eng::World& w, GameState then) {
    GameNavigationController* nav = w.services().get<GameNavigationController>();
    if (!nav) return;
    nav->pushPanel(GameState::Rateus);
    auto it = nav->createdPanels().find(GameState::Rateus);
    RateScript* popup = it == nav->createdPanels().end() || !it->second
                            ? nullptr
                            : it->second->object().getComponent<RateScript>();
    // The target can be set only after the push has created the popup, and it is kept only if the
    // popup really came out on top.
    if (popup && nav->navigationStackPeek() == GameState::Rateus)
        popup->leadsTo_ = then;
    else
        nav->popMenuToState(then);  // no popup to ask with: straight on
}

void RateScript::close() {
    GameNavigationController* nav = world().services().get<GameNavigationController>();
    if (!nav) return;
    // The target is copied and cleared before any popping, so a popup shown again later does not
    // follow an old one.
    const std::optional<GameState> then = leadsTo_;
    leadsTo_.reset();
    nav->popMenu();
    // Comes second, so that the popup is off the stack before the game moves on to its target.
    if (then) nav->popMenuToState(*then);
}

void RateScript::btnNotNow() {
    playClick(world());
    close();
}

void RateScript::btnClose() {
    playClick(world());
    close();
}

bool RateScript::takeBackKey() {
    btnClose();
    return true;
}

void RateScript::btnRate() {
    playClick(world());
    // The popup closes before the link is tried, so the player moves on even if the store page
    // never opens.
    close();
    eng::LinkOpener* links = world().service<eng::LinkOpener>();
    if (!links) {
        eng::logWarning("RateScript: no link handler in this build; not opened: " + rateUsURL_);
        return;
    }
    // Rated only once a grown-up let the store page open: a closed gate may be asked again later.
    eng::Settings& settings = world().settings();
    // The callback captures the world's settings and not the popup, which is already closed by the
    // time the answer comes.
    links->openThen(rateUsURL_, [&settings](bool opened) {
        if (opened) settings.setInt(kRateDoneKey, 1);
    });
}

std::string RateScript::feedbackMailLink(const std::string& recipient) {
    // An address is checked when read; anything else that could end it is escaped all the same.
    std::string address;
    for (const char ch : recipient) {
        const auto c = static_cast<unsigned char>(ch);
        // "@" and "+" stay as they are here, whereas myEscapeUrl would turn them into %40 and %2b;
        // hence the separate loop for the address.
        if (std::isalnum(c) || c == '@' || c == '.' || c == '_' || c == '-' || c == '+') {
            address += static_cast<char>(c);
        } else {
            // Room for "%", two hex digits and the closing zero: a blank becomes %20, a question
            // mark %3f, so neither can begin the subject part early.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02x", c);
            address += buf;
        }
    }
    // Subject and body go through myEscapeUrl, so blanks arrive as %20 and the body's final
    // newline as %0a.
    return "mailto:" + address + "?subject=" + myEscapeUrl(kFeedbackSubject) +
           "&body=" + myEscapeUrl(kFeedbackBody);
}

void RateScript::sendEmail() {
    openLink(feedbackMailLink(app_links::feedbackAddress(world().settings())));
}

// Opens the link without waiting for a result, unlike btnRate, which needs to know whether the
// page opened.
void RateScript::openLink(const std::string& url) {
    if (eng::LinkOpener* links = world().service<eng::LinkOpener>()) {
        links->open(url);
    } else {
        eng::logWarning("RateScript: no link handler in this build; not opened: " + url);
    }
}

void RateScript::registerHandlers(eng::Handlers<RateScript>& h) {
    h.on("btnStarClicked", &RateScript::btnStarClicked);
    h.on("btnNotNow", &RateScript::btnNotNow);
    h.on("btnRate", &RateScript::btnRate);
    h.on("SendEmail", &RateScript::sendEmail);
    h.on("btnClose", &RateScript::btnClose);
}

}  // namespace varnique
