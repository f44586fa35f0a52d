#include "engine/backend/sdl/sdl_renderer.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.hpp"

namespace eng {

namespace {

std::string shortName(const char* sdlName) {
    std::string n = sdlName ? sdlName : "";
    if (n == "opengl") return "gl";
    return n;
}

int driverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

// Gives each fully clear texel the mean colour of its visible neighbours. Filtering samples
// clear texels too; left black (as pictures store them) they darken the edges of every shape.
// `near` is scratch space: first the rows' alpha spread sideways, so that the costly average
// runs only on clear texels that touch a visible one.
void bleedIntoClear(const std::uint8_t* in, std::uint8_t* out, std::vector<std::uint8_t>& near, int w,
                    int h) {
    std::memcpy(out, in, std::size_t(w) * h * 4);
    near.resize(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* a = in + std::size_t(y) * w * 4 + 3;
        std::uint8_t* n = near.data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x)
            n[x] = a[x * 4] | (x > 0 ? a[x * 4 - 4] : 0) | (x + 1 < w ? a[x * 4 + 4] : 0);
    }
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* above = near.data() + std::size_t(std::max(y - 1, 0)) * w;
        const std::uint8_t* here = near.data() + std::size_t(y) * w;
        const std::uint8_t* below = near.data() + std::size_t(std::min(y + 1, h - 1)) * w;
        for (int x = 0; x < w; ++x) {
            std::uint8_t* o = out + (std::size_t(y) * w + x) * 4;
            if (o[3] != 0 || (above[x] | here[x] | below[x]) == 0) continue;
            unsigned r = 0, g = 0, b = 0, weight = 0;
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny) {
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx) {
                    const std::uint8_t* q = in + (std::size_t(ny) * w + nx) * 4;
                    r += q[0] * q[3];
                    g += q[1] * q[3];
                    b += q[2] * q[3];
                    weight += q[3];
                }
            }
            o[0] = std::uint8_t(r / weight);
            o[1] = std::uint8_t(g / weight);
            o[2] = std::uint8_t(b / weight);
        }
    }
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window,
                                                    const std::vector<const char*>& drivers, bool vsync,
                                                    std::string* failures) {
    std::string failed;
    for (const char* driver : drivers) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        int index = driverIndex(driver);
        Uint32 flags =
            std::strcmp(driver, "software") == 0 ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
        if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        SDL_Renderer* r = index >= 0 ? SDL_CreateRenderer(window, index, flags) : nullptr;
        if (!r) {
            failed += std::string(failed.empty() ? "" : "; ") + driver + ": " +
                      (index < 0 ? "not built in" : SDL_GetError());
            continue;
        }
        auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
        if (!failed.empty())
            logWarning("renderer: falling back to SDL's " + std::string(driver) + " renderer (" + failed +
                       ")");
        logInfo("renderer: " + out->name_ + " (SDL " + driver + " renderer, video driver " +
                SDL_GetCurrentVideoDriver() + ")");
        return out;
    }
    if (failures) *failures = failed;
    return nullptr;
}

std::unique_ptr<SdlRenderer> SdlRenderer::onSurface(ScreenSize size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.width), std::max(1, size.height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        logError(std::string("renderer: no memory surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        logError(std::string("renderer: no software renderer: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(r, s));
    logInfo("renderer: software (SDL software renderer on a " + std::to_string(s->w) + "x" +
            std::to_string(s->h) + " surface)");
    return out;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    name_ = shortName(info.name);
    argb_ = name_ == "software";
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    output_ = outputSize();
    frame_ = output_;
    Texture::addDestroyListener(&SdlRenderer::onTextureDestroyed, this);
}

SdlRenderer::~SdlRenderer() {
    Texture::removeDestroyListener(&SdlRenderer::onTextureDestroyed, this);
    for (auto& [id, c] : cache_) SDL_DestroyTexture(c.texture);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::onTextureDestroyed(std::uint64_t id, void* self) {
    auto* r = static_cast<SdlRenderer*>(self);
    auto it = r->cache_.find(id);
    if (it == r->cache_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    r->cache_.erase(it);
}

ScreenSize SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

void SdlRenderer::beginFrame(int width, int height) {
    output_ = outputSize();
    frame_ = width > 0 && height > 0 ? ScreenSize{width, height} : output_;
    cleared_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlRenderer::upload(const Texture& t, Cached& c) {
    if (c.texture && (c.width != t.width() || c.height != t.height())) {
        SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
    }
    if (!c.texture) {
        c.texture = SDL_CreateTexture(renderer_, argb_ ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32,
                                      SDL_TEXTUREACCESS_STREAMING, t.width(), t.height());
        if (!c.texture) {
            logWarning("renderer: cannot make a " + std::to_string(t.width()) + "x" +
                       std::to_string(t.height()) + " texture for '" + t.name() + "': " + SDL_GetError());
            return false;
        }
        c.width = t.width();
        c.height = t.height();
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        c.blending = true;
    }
    SDL_SetTextureScaleMode(c.texture,
                            t.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const std::uint8_t* src = t.data().data();
    c.opaque = true;
    for (std::size_t i = 3; i < t.data().size() && c.opaque; i += 4) c.opaque = src[i] == 255;
    if (!c.opaque && t.filter == FilterMode::Bilinear) {
        bleed_.resize(t.data().size());
        bleedIntoClear(src, bleed_.data(), near_, t.width(), t.height());
        src = bleed_.data();
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(c.texture, nullptr, &pixels, &pitch) != 0) return false;
    const std::size_t row = static_cast<std::size_t>(t.width()) * 4;
    // Stored top row first, as SDL expects, and sampled at 1 - v: SDL's software renderer
    // mistakes quads whose v runs against the screen's y for unflipped copies.
    for (int y = 0; y < t.height(); ++y) {
        auto* dst = static_cast<std::uint8_t*>(pixels) + static_cast<std::size_t>(t.height() - 1 - y) * pitch;
        const std::uint8_t* s = src + y * row;
        if (!argb_) {
            std::memcpy(dst, s, row);
            continue;
        }
        auto* d32 = reinterpret_cast<std::uint32_t*>(dst);
        for (int x = 0; x < t.width(); ++x, s += 4)
            d32[x] =
                (std::uint32_t(s[3]) << 24) | (std::uint32_t(s[0]) << 16) | (std::uint32_t(s[1]) << 8) | s[2];
    }
    SDL_UnlockTexture(c.texture);
    c.version = t.version();
    return true;
}

SdlRenderer::Cached* SdlRenderer::textureFor(const Texture& t) {
    Cached& c = cache_[t.id()];
    // A version that failed once stays failed: one warning, not one a frame.
    if (c.version == t.version() && c.width == t.width() && c.height == t.height())
        return c.texture ? &c : nullptr;
    const std::size_t bytes = std::size_t(std::max(t.width(), 0)) * std::size_t(std::max(t.height(), 0)) * 4;
    bool ok = false;
    if (t.width() <= 0 || t.height() <= 0 || t.data().size() != bytes) {
        logWarning("renderer: texture '" + t.name() + "' is " + std::to_string(t.width()) + "x" +
                   std::to_string(t.height()) + " with " + std::to_string(t.data().size()) +
                   " bytes of pixels, not drawn");
    } else {
        ok = upload(t, c);
    }
    if (!ok) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
        c.version = t.version();
        c.width = t.width();
        c.height = t.height();
        return nullptr;
    }
    return &c;
}

void SdlRenderer::execute(const DrawList& list) {
    if (!cleared_) {
        Color32 c = toColor32(list.clearColor());
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
        cleared_ = true;
    }
    if (list.empty()) return;
    const float sx = float(output_.width) / float(frame_.width);
    const float sy = float(output_.height) / float(frame_.height);
    const float top = float(frame_.height);

    const auto& src = list.vertices();
    vertices_.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        const Vertex& v = src[i];
        SDL_Vertex& d = vertices_[i];
        d.position = {v.position.x * sx, (top - v.position.y) * sy};
        d.color = {v.color.r, v.color.g, v.color.b, v.color.a};
        // Neither SDL path repeats textures; coordinates outside 0..1 would read past the edge.
        d.tex_coord = {std::clamp(v.uv.x, 0.0f, 1.0f), 1.0f - std::clamp(v.uv.y, 0.0f, 1.0f)};
    }
    // Same-sized signed and unsigned integers may alias.
    const int* indices = reinterpret_cast<const int*>(list.indices().data());

    bool clipping = false;
    for (const DrawCommand& cmd : list.commands()) {
        if (cmd.clipped) {
            int x0 = int(std::lround(cmd.clip.x * sx));
            int x1 = int(std::lround((cmd.clip.x + cmd.clip.w) * sx));
            int y0 = int(std::lround((top - (cmd.clip.y + cmd.clip.h)) * sy));
            int y1 = int(std::lround((top - cmd.clip.y) * sy));
            x0 = std::max(x0, 0);
            y0 = std::max(y0, 0);
            x1 = std::min(x1, output_.width);
            y1 = std::min(y1, output_.height);
            // SDL treats an empty clip rectangle as no clipping at all.
            if (x1 <= x0 || y1 <= y0) continue;
            SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderSetClipRect(renderer_, &r);
            clipping = true;
        } else if (clipping) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipping = false;
        }
        SDL_Texture* tex = nullptr;
        if (cmd.texture) {
            Cached* c = textureFor(*cmd.texture);
            if (!c) continue;
            tex = c->texture;
            // Opaque pictures under an opaque tint are copied, not blended: far less work per pixel.
            bool blend = !c->opaque;
            for (std::uint32_t i = 0; i < cmd.indexCount && !blend; ++i)
                blend = src[list.indices()[cmd.firstIndex + i]].color.a != 255;
            if (blend != c->blending) {
                SDL_SetTextureBlendMode(tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                c->blending = blend;
            }
        }
        SDL_RenderGeometry(renderer_, tex, vertices_.data(), int(vertices_.size()), indices + cmd.firstIndex,
                           int(cmd.indexCount));
    }
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
}

Image SdlRenderer::capture() {
    Image img;
    ScreenSize out = outputSize();
    img.width = out.width;
    img.height = out.height;
    img.channels = 4;
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    std::vector<std::uint8_t> top(row * out.height);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (out.width <= 0 || out.height <= 0 ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, top.data(), int(row)) != 0) {
        logWarning(std::string("renderer: cannot read the frame back: ") + SDL_GetError());
        img.data.assign(row * std::max(out.height, 0), 0);
        return img;
    }
    img.data.resize(top.size());
    for (int y = 0; y < out.height; ++y)
        std::memcpy(img.data.data() + y * row, top.data() + (out.height - 1 - y) * row, row);
    return img;
}

void SdlRenderer::present() {
    SDL_RenderPresent(renderer_);
}

}  // namespace eng
