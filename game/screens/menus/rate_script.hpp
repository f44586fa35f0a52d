#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/texture.hpp"
#include "game/core/base_panel.hpp"

namespace varnique {

// The rating popup: stars to fill, the store page, not now, and a feedback mail; a cross closes it.
// Offered on the way out of a screen, it leads on to where the player was going once closed.
class RateScript : public eng::ComponentOf<RateScript, BasePanel> {
  public:
    eng::TexturePtr emptyStar;
    eng::TexturePtr fullStar;
    std::vector<eng::Ref<eng::Object>> stars;
    // Its children are the stars in display order, named "1", "2", ...
    eng::Ref<eng::Object> starsRoot;

    static constexpr const char* kRateDoneKey = "isRateDone";
    static constexpr const char* kFeedbackSubject = "Deficiencies in Varnique";
    static constexpr const char* kFeedbackBody =
        "Hello! Following is what I think can improve the game Varnique\n";

    void btnStarClicked(eng::Object* star);
    void btnNotNow();
    void btnRate();
    void sendEmail();
    void btnClose();
    bool takeBackKey() override;

    // Opens the popup over the current screen; closed, it goes on to `then`.
    static void offerOnTheWayTo(eng::World& w, GameState then);

    // The mailto link of the feedback mail to `recipient`.
    static std::string feedbackMailLink(const std::string& recipient);

    void onCreate() override;
    static void registerHandlers(eng::Handlers<RateScript>& h);

    // The stars lit, from 1 to 5.
    int currentStars() const { return currentStars_; }

  private:
    void close();
    void openLink(const std::string& url);

    // Where the game goes once the popup closes, when it was offered on the way there.
    std::optional<GameState> leadsTo_;
    std::string rateUsURL_;
    int currentStars_ = 1;
};

}  // namespace varnique
