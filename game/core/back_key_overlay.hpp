#pragma once

namespace varnique {

// Something shown over every screen, outside the navigation (the grown-up gate): the back key
// closes it first and leaves the screens under it alone.
class BackKeyOverlay {
  public:
    virtual ~BackKeyOverlay() = default;
    // True when it was open and is closed now.
    virtual bool closeOnBack() = 0;
};

}  // namespace varnique
