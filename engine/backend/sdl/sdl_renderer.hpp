#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gfx/renderer.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace eng {

// A Renderer on SDL2's renderer: GL (or GLES2) in a window or on the offscreen video
// driver, or SDL's software renderer on a memory surface. Keeps one SDL texture per
// eng::Texture, keyed by id, re-uploaded when the version changes.
class SdlRenderer : public Renderer {
  public:
    // Tries SDL's render drivers in order ("opengl", "opengles2", "software") on `window`;
    // one log line names the one in use, and one more says why earlier ones failed. Null when
    // none can be made: then nothing is logged and `failures` says why.
    static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, const std::vector<const char*>& drivers,
                                                  bool vsync, std::string* failures = nullptr);
    // SDL's software renderer on a width x height memory surface: needs no video driver.
    static std::unique_ptr<SdlRenderer> onSurface(ScreenSize size);
    ~SdlRenderer() override;

    void beginFrame(int width, int height) override;
    void execute(const DrawList& list) override;
    bool keepsFrames() const override { return keepsFrames_; }
    void limitTo(std::span<const Rect> areas) override;
    Image capture() override;
    void present() override;
    std::string_view name() const override { return name_; }
    ScreenSize outputSize() const override;

    // Draws a plain and a textured quad of a few pixels, reads one pixel back and presents: the driver
    // builds its drawing state on its first frame. Touches no eng::Texture (so it may run while
    // another thread makes and drops textures). A software GL driver whose picture is still there
    // after the present keeps frames from then on.
    void warmUp();
    // The drawing buffer is known to keep its picture after a present (a page's canvas made to
    // preserve it): frames may be drawn where they changed. Not for SDL's software renderer.
    void keepFramesAfterPresent() { keepsFrames_ = name_ != "software"; }
    // The GL driver's own name ("llvmpipe (LLVM 15.0.6, 256 bits)"), empty without GL.
    const std::string& driverName() const { return driver_; }

    SDL_Renderer* sdl() const { return renderer_; }
    std::size_t cachedTextures() const { return cache_.size(); }
    // Texels uploaded so far (partial uploads count only their rectangle).
    std::uint64_t uploadedPixels() const { return uploadedPixels_; }

  private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        bool opaque = false;          // every texel has alpha 255
        bool blending = true;         // the SDL texture's blend mode is BLEND, else NONE
        int filter = -1;              // the scale mode set, as a FilterMode
        std::uint64_t lastFrame = 0;  // the last frame that drew it
    };
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    Cached* textureFor(const Texture& t);
    // The GPU copy of `t` is up to date (or failed for this version: it is not tried again).
    bool holds(const Texture& t) const;
    bool upload(const Texture& t, Cached& c);
    static void onTextureDestroyed(std::uint64_t id, void* self);
    // Draws the list's commands, each inside its clip and `limit` (output pixels; none: the whole).
    void drawCommands(const DrawList& list, const PixelRect* limit);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // owned; the software renderer's target, or null
    std::string name_;
    bool argb_ = false;  // upload as ARGB8888 (the software renderer's fast format)
    bool cleared_ = false;
    std::string driver_;
    bool keepsFrames_ = false;
    std::vector<PixelRect> areas_;  // this frame draws only there (output pixels from the top), or everywhere
    ScreenSize frame_, output_;
    std::unordered_map<std::uint64_t, Cached> cache_;
    std::vector<SDL_Vertex> vertices_;
    struct Reach {
        float x0, y0, x1, y1;  // a command's bounds on the output
    };
    std::vector<Reach> reach_;             // the commands of a frame drawn in areas
    std::vector<const Texture*> waiting_;  // pictures of a frame to be decoded before their upload
    std::vector<std::uint8_t> bleed_;      // an upload's pixels with colour bled into clear texels
    std::vector<std::uint8_t> staging_;    // an upload's rows, top first, in the texture's format
    std::uint64_t uploadedPixels_ = 0;
    // A GPU copy no frame drew in the last kKeepUnusedFrames frames is dropped (checked every
    // kSweepEvery frames): at 60 a second, what no screen has shown for about two seconds.
    static constexpr std::uint64_t kKeepUnusedFrames = 120, kSweepEvery = 30;
    std::uint64_t framesBegun_ = 0;
};

}  // namespace eng
