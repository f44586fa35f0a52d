#include "engine/backend/sdl/sdl_renderer.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.hpp"

namespace eng {

namespace {

// Null becomes an empty name, and names other than "opengl" pass through unchanged; the
// constructor relies on "software" doing so.
std::string shortName(const char* sdlName) {
    std::string n = sdlName ? sdlName : "";
    if (n == "opengl") return "gl";
    return n;
}

// The caller must check for -1: SDL_CreateRenderer() reads -1 as "the first driver that fits the
// flags", not as a failure.
int driverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

// Gives each fully clear texel of `r` the mean colour of its visible neighbours, writing the
// rectangle's pixels into `out` (bottom row first). Filtering samples clear texels too; left
// black (as pictures store them) they darken the edges of every shape.
void bleedIntoClear(const std::uint8_t* in, int w, int h, PixelRect r, std::uint8_t* out) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        const int y0 = std::max(y - 1, 0), y1 = std::min(y + 1, h - 1);
        std::memcpy(out, in + (std::size_t(y) * std::size_t(w) + std::size_t(r.x)) * 4, std::size_t(r.w) * 4);
        for (int x = r.x; x < r.x + r.w; ++x, out += 4) {
            if (out[3] != 0) continue;
            const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, w - 1);
            unsigned red = 0, green = 0, blue = 0, weight = 0;
            for (int ny = y0; ny <= y1; ++ny) {
                for (int nx = x0; nx <= x1; ++nx) {
                    const std::uint8_t* q = in + (std::size_t(ny) * std::size_t(w) + std::size_t(nx)) * 4;
                    red += q[0] * q[3];
                    green += q[1] * q[3];
                    blue += q[2] * q[3];
                    weight += q[3];
                }
            }
            if (weight == 0) continue;
            out[0] = std::uint8_t(red / weight);
            out[1] = std::uint8_t(green / weight);
            out[2] = std::uint8_t(blue / weight);
        }
    }
}

bool opaqueIn(const Texture& t, PixelRect r) {
    const std::uint8_t* p = t.data().data();
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (p[(std::size_t(y) * std::size_t(t.width()) + std::size_t(x)) * 4 + 3] != 255) return false;
    return true;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window,
                                                    const std::vector<const char*>& drivers, bool vsync,
                                                    std::string* failures) {
    // Collects one reason per driver that failed, joined by "; ". It goes into the warning when a
    // later driver works, or into `failures` when none does.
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
        // From here the object owns `r`. The constructor is private, so std::make_unique could not
        // call it.
        auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
        if (!failed.empty())
            logWarning("renderer: falling back to SDL's " + std::string(driver) + " renderer (" + failed +
                       ")");
        logInfo("renderer: " + out->name_ + " (SDL " + driver + " renderer, video driver " +
                SDL_GetCurrentVideoDriver() + ")");
        return out;
    }
    // Written only when every driver failed; on success the caller's string is left as it was. An
    // empty driver list also ends here, with an empty reason.
    if (failures) *failures = failed;
    return nullptr;
}

// Sizes below 1 are raised to 1, so the surface always has at least one pixel.
std::unique_ptr<SdlRenderer> SdlRenderer::onSurface(ScreenSize size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.width), std::max(1, size.height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        logError(std::string("renderer: no memory surface: ") + SDL_GetError());
        return nullptr;
    }
    // SDL's software renderer does not take over the surface, so it is freed here on failure and
    // by our destructor otherwise.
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
    // SDL's software renderer keeps its picture, but draws a triangle cut by a clip rectangle a little
    // differently from the whole one: it draws whole frames.
    if (name_ != "software") {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* s = getString(kGlRenderer)) driver_ = reinterpret_cast<const char*>(s);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    output_ = outputSize();
    frame_ = output_;
    Texture::addDestroyListener(&SdlRenderer::onTextureDestroyed, this);
}

SdlRenderer::~SdlRenderer() {
    // Goes first, so that no texture's end can reach a renderer that is being taken apart.
    Texture::removeDestroyListener(&SdlRenderer::onTextureDestroyed, this);
    for (auto& [id, c] : cache_) SDL_DestroyTexture(c.texture);
    // Destroyed after its textures, which belong to it, and before the surface it draws on.
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// `self` is the renderer registered in the constructor. A texture that was never drawn here, or
// whose copy was swept, has no entry and is ignored.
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
    // GPU copies not drawn for a while are let go (pictures of screens left behind); one drawn
    // again is uploaded anew, decoded again if its pixels were released.
    if (++framesBegun_ % kSweepEvery == 0) {
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (framesBegun_ - it->second.lastFrame > kKeepUnusedFrames) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = cache_.erase(it);
            } else {
                ++it;
            }
        }
    }
    output_ = outputSize();
    frame_ = width > 0 && height > 0 ? ScreenSize{width, height} : output_;
    cleared_ = false;
    areas_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlRenderer::upload(const Texture& t, Cached& c) {
    // Only what changed since the last upload goes up again, when that is known.
    PixelRect changed = c.texture ? t.changedSince(c.version) : t.bounds();
    if (c.texture && (c.width != t.width() || c.height != t.height())) {
        SDL_DestroyTexture(c.texture);
        c.texture = nullptr;
        changed = t.bounds();
    }
    if (!c.texture) {
        // Static: SDL keeps no copy of its own of the pixels (a streaming texture would).
        c.texture = SDL_CreateTexture(renderer_, argb_ ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32,
                                      SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        if (!c.texture) {
            logWarning("renderer: cannot make a " + std::to_string(t.width()) + "x" +
                       std::to_string(t.height()) + " texture for '" + t.name() + "': " + SDL_GetError());
            return false;
        }
        c.width = t.width();
        c.height = t.height();
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        c.blending = true;
        c.filter = -1;
    }
    if (int filter = int(t.filter); filter != c.filter) {
        SDL_SetTextureScaleMode(c.texture,
                                t.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        c.filter = filter;
    }
    c.version = t.version();
    if (changed.empty()) return true;
    c.opaque = changed == t.bounds() || !c.opaque ? opaqueIn(t, t.bounds()) : opaqueIn(t, changed);
    // A changed texel changes the bled colour of its clear neighbours too.
    bool bleed = !c.opaque && t.filter == FilterMode::Bilinear;
    PixelRect r =
        bleed ? PixelRect{changed.x - 1, changed.y - 1, changed.w + 2, changed.h + 2}.intersected(t.bounds())
              : changed;
    const std::size_t row = std::size_t(r.w) * 4;
    staging_.resize(row * std::size_t(r.h));
    const std::uint8_t* src = t.data().data();
    if (bleed) {
        bleed_.resize(staging_.size());
        bleedIntoClear(src, t.width(), t.height(), r, bleed_.data());
    }
    // Stored top row first, as SDL expects, and sampled at 1 - v: SDL's software renderer
    // mistakes quads whose v runs against the screen's y for unflipped copies.
    for (int k = 0; k < r.h; ++k) {
        const int y = r.y + r.h - 1 - k;
        const std::uint8_t* s = bleed
                                    ? bleed_.data() + std::size_t(y - r.y) * row
                                    : src + (std::size_t(y) * std::size_t(t.width()) + std::size_t(r.x)) * 4;
        std::uint8_t* dst = staging_.data() + std::size_t(k) * row;
        if (!argb_) {
            std::memcpy(dst, s, row);
            continue;
        }
        auto* d32 = reinterpret_cast<std::uint32_t*>(dst);
        for (int x = 0; x < r.w; ++x, s += 4)
            d32[x] =
                (std::uint32_t(s[3]) << 24) | (std::uint32_t(s[0]) << 16) | (std::uint32_t(s[1]) << 8) | s[2];
    }
    SDL_Rect area{r.x, t.height() - (r.y + r.h), r.w, r.h};
    if (SDL_UpdateTexture(c.texture, &area, staging_.data(), int(row)) != 0) {
        logWarning("renderer: cannot upload '" + t.name() + "': " + SDL_GetError());
        return false;
    }
    uploadedPixels_ += std::uint64_t(r.w) * std::uint64_t(r.h);
    // A picture as decoded from its file lives on here; it is decoded again if read.
    t.releasePixels();
    return true;
}

// Makes the same test as the early return in textureFor(), but adds no entry to the cache.
bool SdlRenderer::holds(const Texture& t) const {
    auto it = cache_.find(t.id());
    return it != cache_.end() && it->second.version == t.version() && it->second.width == t.width() &&
           it->second.height == t.height();
}

// Finds or makes the SDL copy of `t`, uploading it when version or size differ; null means it
// cannot be drawn. The pointer stays valid while other entries are added, since an unordered_map
// does not move its elements, but not past the entry's removal.
SdlRenderer::Cached* SdlRenderer::textureFor(const Texture& t) {
    Cached& c = cache_[t.id()];
    c.lastFrame = framesBegun_;
    // A version that failed once stays failed: one warning, not one a frame.
    if (c.version == t.version() && c.width == t.width() && c.height == t.height())
        return c.texture ? &c : nullptr;
    // Negative sizes count as 0 here; cast directly they would turn into huge numbers.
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
        // A half-updated copy must not be drawn. A null texture with the current version and size
        // is how a failure is remembered, and it makes the next upload a full one.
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
    // Every upload before the first draw: a GL driver must finish drawing what is queued before it
    // may change a texture that the queued drawing reads, so uploads in between split the frame.
    // Pictures to be uploaded for the first time are decoded together, on worker threads; those the
    // renderer already holds stay as they are (released, once uploaded).
    waiting_.clear();
    for (const DrawCommand& cmd : list.commands())
        if (cmd.texture && !cmd.texture->loaded() && !holds(*cmd.texture)) waiting_.push_back(cmd.texture);
    Texture::loadAll(waiting_);
    for (const DrawCommand& cmd : list.commands())
        if (cmd.texture) textureFor(*cmd.texture);
    if (!list.empty()) {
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
    }
    const Color32 clear = toColor32(list.clearColor());
    if (!areas_.empty()) {
        // Where each command lies on the output: one that misses an area is not sent for it.
        reach_.resize(list.commands().size());
        for (std::size_t c = 0; c < list.commands().size(); ++c) {
            const DrawCommand& cmd = list.commands()[c];
            Reach& r = reach_[c];
            r = {1e30f, 1e30f, -1e30f, -1e30f};
            for (std::uint32_t i = 0; i < cmd.indexCount; ++i) {
                const SDL_FPoint& p = vertices_[list.indices()[cmd.firstIndex + i]].position;
                r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x), std::max(r.y1, p.y)};
            }
        }
        // Each area cleared and drawn whole in turn: where two overlap, the later one is drawn anew.
        for (const PixelRect& a : areas_) {
            if (a.empty()) continue;
            SDL_Rect r{a.x, a.y, a.w, a.h};
            if (!cleared_) {
                SDL_RenderSetClipRect(renderer_, &r);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
                SDL_RenderFillRect(renderer_, &r);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            }
            drawCommands(list, &a);
        }
        cleared_ = true;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    if (!cleared_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(renderer_);
        cleared_ = true;
    }
    drawCommands(list, nullptr);
}

void SdlRenderer::limitTo(std::span<const Rect> areas) {
    areas_.clear();
    if (!keepsFrames_) return;
    const float sx = float(output_.width) / float(frame_.width);
    const float sy = float(output_.height) / float(frame_.height);
    const float top = float(frame_.height);
    const PixelRect all{0, 0, output_.width, output_.height};
    for (const Rect& a : areas) {
        // Outwards to whole output pixels: a stretched frame's pixel may take from two of the list's.
        int x0 = int(std::floor(a.x * sx)), x1 = int(std::ceil((a.x + a.w) * sx));
        int y0 = int(std::floor((top - (a.y + a.h)) * sy)), y1 = int(std::ceil((top - a.y) * sy));
        PixelRect r = PixelRect{x0, y0, x1 - x0, y1 - y0}.intersected(all);
        if (!r.empty()) areas_.push_back(r);
    }
    // Nothing inside the output: a frame that changed nothing visible draws nothing.
    if (areas_.empty()) areas_.push_back({0, 0, 0, 0});
}

void SdlRenderer::drawCommands(const DrawList& list, const PixelRect* limit) {
    if (list.empty() || (limit && limit->empty())) return;
    const float sx = float(output_.width) / float(frame_.width);
    const float sy = float(output_.height) / float(frame_.height);
    const float top = float(frame_.height);

    const auto& src = list.vertices();
    // Same-sized signed and unsigned integers may alias.
    const int* indices = reinterpret_cast<const int*>(list.indices().data());

    bool clipping = false;
    for (std::size_t k = 0; k < list.commands().size(); ++k) {
        const DrawCommand& cmd = list.commands()[k];
        PixelRect r = limit ? *limit : PixelRect{0, 0, output_.width, output_.height};
        // No pixel centre of the area is inside its triangles: sending them would draw nothing.
        if (limit && k < reach_.size()) {
            const Reach& e = reach_[k];
            if (e.x1 <= float(r.x) || e.x0 >= float(r.x + r.w) || e.y1 <= float(r.y) ||
                e.y0 >= float(r.y + r.h))
                continue;
        }
        if (cmd.clipped) {
            int x0 = int(std::lround(cmd.clip.x * sx));
            int x1 = int(std::lround((cmd.clip.x + cmd.clip.w) * sx));
            int y0 = int(std::lround((top - (cmd.clip.y + cmd.clip.h)) * sy));
            int y1 = int(std::lround((top - cmd.clip.y) * sy));
            r = r.intersected({x0, y0, x1 - x0, y1 - y0});
        }
        if (cmd.clipped || limit) {
            // SDL treats an empty clip rectangle as no clipping at all.
            if (r.empty()) continue;
            SDL_Rect clip{r.x, r.y, r.w, r.h};
            SDL_RenderSetClipRect(renderer_, &clip);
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

void SdlRenderer::warmUp() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Vertex quad[4];
    const float corners[4][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    for (int i = 0; i < 4; ++i)
        quad[i] = {
            {corners[i][0], corners[i][1]}, {255, 255, 255, 255}, {corners[i][0] / 2, corners[i][1] / 2}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, quad, 4, indices, 6);
    // As textureFor() makes them: static, in the upload format, filtered; opaque, so copied.
    SDL_Texture* white = SDL_CreateTexture(
        renderer_, argb_ ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white) {
        const std::uint32_t pixel = 0xFFFFFFFFu;
        SDL_UpdateTexture(white, nullptr, &pixel, 4);
        SDL_SetTextureScaleMode(white, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(white, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, white, quad, 4, indices, 6);
    }
    std::uint32_t seen = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &seen, 4);
    SDL_RenderPresent(renderer_);
    if (white) SDL_DestroyTexture(white);
    // Mesa's software rasterisers present by copying their picture out; one still there after a
    // present stays for the next frame. Hardware drivers swap buffers of undefined content.
    if (driver_.find("llvmpipe") != std::string::npos || driver_.find("softpipe") != std::string::npos) {
        seen = 0;
        keepsFrames_ = SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &seen, 4) == 0 &&
                       seen == 0xFFFFFFFFu;
    }
}

Image SdlRenderer::capture() {
    Image img;
    ScreenSize out = outputSize();
    img.width = out.width;
    img.height = out.height;
    img.channels = 4;
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    // A screen with no rows reads back nothing, never a size wrapped around.
    const std::size_t rows = static_cast<std::size_t>(std::max(out.height, 0));
    std::vector<std::uint8_t> top(row * rows);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (out.width <= 0 || out.height <= 0 ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, top.data(), int(row)) != 0) {
        logWarning(std::string("renderer: cannot read the frame back: ") + SDL_GetError());
        img.data.assign(row * rows, 0);
        return img;
    }
    img.data.resize(top.size());
    for (int y = 0; y < out.height; ++y)
        std::memcpy(img.data.data() + std::size_t(y) * row,
                    top.data() + std::size_t(out.height - 1 - y) * row, row);
    return img;
}

// Does not arm the next clear: without a beginFrame() the next execute() would draw over the old
// content.
void SdlRenderer::present() {
    SDL_RenderPresent(renderer_);
}

}  // namespace eng
