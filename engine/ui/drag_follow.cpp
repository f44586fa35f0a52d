#include "engine/ui/drag_follow.hpp"

#include "engine/core/object.hpp"

namespace eng::ui {

void DragFollow::OnDrag(float dx, float dy) {
    if (!held_ || !isActiveAndEnabled()) return;
    Vec3 p = object().worldPosition();
    object().setWorldPosition({p.x + dx, p.y + dy, p.z});
}

}  // namespace eng::ui
