#pragma once

#include "engine/core/object.hpp"

namespace varnique {

class HandDecorationPanel;
class IsolatedFingerPanel;

// The single-finger screen inside the hand decoration screen `handRoot`, switched off until a nail
// is opened; it hands the hand its enlarged nail, the nail's painter and its own root.
IsolatedFingerPanel& buildNailArtScreen(eng::Object& handRoot, HandDecorationPanel& hand,
                                        eng::Object& handContent, eng::Object& handNextButton);

}  // namespace varnique
