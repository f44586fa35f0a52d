#pragma once

#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "game/core/base_panel.hpp"

namespace varnique {

// The washing screen: the chosen character's hand and a table of four tools used in turn
// (soap, shower, towel, cream); the next button leads on to the hand decoration.
class HandWashPanel : public eng::ComponentOf<HandWashPanel, BasePanel> {
  public:
    eng::Ref<eng::Object> handTxt;
    // The on-screen tool groups and the table buttons, by table position; each button's parent
    // is its table slot, named by its position.
    std::vector<eng::Ref<eng::Object>> screenItems;
    std::vector<eng::Ref<eng::Object>> tableItems;
    eng::Ref<eng::Object> nextButton;
    // By table position: switched on when that step is done, to celebrate it.
    std::vector<eng::Ref<eng::Object>> doneMarks;

    void enableNextItem();
    void enableItem(int itemIndexToOn);
    void tableItemListner(eng::Object* toolParent, eng::Object* tool);
    void goNext();
    void enableWrapeMode(eng::Object* grid);

    void onCreate() override;
    // A tool taken from the table or a step done: leaving now would bring the dirt back.
    bool holdsWork() const override;
    static void registerHandlers(eng::Handlers<HandWashPanel>& h);

  private:
    eng::Object* tableItem(int i) const;
    eng::Object* slot(int i) const;
};

}  // namespace varnique
