#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace varnique {

// On the parent of the category tabs: the chosen tab keeps its selected look, so a child sees
// which list is open. Each tab is an icon button named by its number, with "<look>_selected".
class CategoryTabs : public eng::ComponentOf<CategoryTabs> {
  public:
    void select(const std::string& name);
    static void registerHandlers(eng::Handlers<CategoryTabs>& h);
};

}  // namespace varnique
