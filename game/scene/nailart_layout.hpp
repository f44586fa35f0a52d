#pragma once

#include "engine/core/object.hpp"

namespace varnique {

struct Catalogue;
class HandDecorationPanel;
class IsolatedFingerPanel;

// The single-finger screen inside the hand decoration screen `handRoot`, switched off until a nail
// is opened; it hands the hand its enlarged nail, the nail's painter and its own root. Its lists
// (the colour families and their shades, the palette, the gems, the patterns) are the catalogue's.
IsolatedFingerPanel& buildNailArtScreen(eng::Object& handRoot, HandDecorationPanel& hand,
                                        eng::Object& handContent, eng::Object& handNextButton,
                                        const Catalogue& catalogue);

}  // namespace varnique
