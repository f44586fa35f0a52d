#include "engine/core/texture.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace eng {
namespace {

std::uint64_t nextId() {
    static std::uint64_t id = 0;
    return ++id;
}

std::vector<std::pair<Texture::DestroyListener, void*>>& listeners() {
    static std::vector<std::pair<Texture::DestroyListener, void*>> l;
    return l;
}

}  // namespace

Texture::Texture(int width, int height, std::string name)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      name_(std::move(name)),
      data_(static_cast<std::size_t>(width_) * height_ * 4, 0),
      id_(nextId()) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : Texture(width, height, std::move(name)) {
    if (rgba.size() == data_.size()) data_ = std::move(rgba);
}

Texture::~Texture() {
    for (auto [fn, user] : listeners()) fn(id_, user);
}

Color Texture::pixel(int x, int y) const {
    Color32 c = pixel32(x, y);
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

Color32 Texture::pixel32(int x, int y) const {
    if (width_ == 0 || height_ == 0) return {};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &data_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::setPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &data_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

bool Texture::loadRawData(const std::uint8_t* bytes, std::size_t size) {
    if (size != data_.size()) return false;
    if (size) std::memcpy(data_.data(), bytes, size);
    return true;
}

std::shared_ptr<Texture> Texture::clone(std::string name) const {
    auto t = std::make_shared<Texture>(width_, height_, data_, name.empty() ? name_ : std::move(name));
    t->filter = filter;
    t->wrap = wrap;
    return t;
}

void Texture::addDestroyListener(DestroyListener fn, void* user) {
    listeners().emplace_back(fn, user);
}

void Texture::removeDestroyListener(DestroyListener fn, void* user) {
    auto& l = listeners();
    l.erase(std::remove(l.begin(), l.end(), std::make_pair(fn, user)), l.end());
}

}  // namespace eng
