#pragma once

#include <optional>
#include <string>

namespace eng {
class World;
}

namespace varnique {

// The share sheet as the game calls it. Missing texts count as empty. A media path naming no
// file and an empty authority are failures, thrown as errors with the platform's messages.
class NativeShare {
  public:
    static void share(eng::World& world, const std::optional<std::string>& mediaPath,
                      const std::optional<std::string>& subject, const std::optional<std::string>& message,
                      bool isImage, const std::optional<std::string>& authority);
};

}  // namespace varnique
