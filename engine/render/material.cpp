/*
 * Looks slots up with find(), since operator[] would add missing ones; an unknown slot reads as
 * null, like an empty one.
 */
#include "engine/render/material.hpp"

namespace eng {

TexturePtr Material::texture(const std::string& slot) const {
    auto it = slots_.find(slot);
    return it == slots_.end() ? nullptr : it->second;
}

void Material::setTexture(const std::string& slot, TexturePtr t) {
    auto it = slots_.find(slot);
    if (it != slots_.end()) it->second = std::move(t);
}

}  // namespace eng
