#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/texture.hpp"

namespace eng {

// How a renderer draws: named texture slots ("_MainTex" is the main one) and a render queue,
// the number that orders drawing (higher draws later, over lower ones; the UI is 3000).
class Material {
  public:
    explicit Material(std::string name = "Material", int renderQueue = 3000)
        : name_(std::move(name)), renderQueue_(renderQueue) {}

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    int renderQueue() const { return renderQueue_; }
    void setRenderQueue(int q) { renderQueue_ = q; }

    // A material has exactly the slots it was made with; setting an unknown slot adds nothing.
    void addSlot(const std::string& slot) { slots_.emplace(slot, nullptr); }
    bool hasTexture(const std::string& slot) const { return slots_.count(slot) > 0; }
    TexturePtr texture(const std::string& slot) const;
    void setTexture(const std::string& slot, TexturePtr t);
    TexturePtr mainTexture() const { return texture(kMainTexture); }
    void setMainTexture(TexturePtr t) { setTexture(kMainTexture, std::move(t)); }

    std::shared_ptr<Material> copy() const { return std::make_shared<Material>(*this); }

    static constexpr const char* kMainTexture = "_MainTex";

  private:
    std::string name_;
    int renderQueue_;
    std::map<std::string, TexturePtr> slots_{{kMainTexture, nullptr}};
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
