#pragma once

#include "engine/core/object.hpp"

namespace varnique {

// The reward of the photo view on `stage`: the cheering portrait at the bottom-left corner of
// `frame` (a sprite), confetti from the frame's top corners, the ta-da; `buttons` wait for it.
eng::Object& addPhotoReward(eng::Object& stage, eng::Object& frame, eng::Object& buttons);

}  // namespace varnique
