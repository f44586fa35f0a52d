#pragma once

#include <span>
#include <string_view>

#include "engine/core/png.hpp"
#include "engine/gfx/draw_list.hpp"

namespace eng {

struct ScreenSize {
    int width = 0, height = 0;
    friend bool operator==(ScreenSize, ScreenSize) = default;
};

// Draws a frame's DrawList. Per frame: beginFrame, execute (once or more), capture if a
// picture is wanted, then present. Textures are uploaded on first use and again when their
// version changes; a destroyed texture's GPU copy is dropped.
class Renderer {
  public:
    virtual ~Renderer() = default;
    // The draw list's pixels refer to a width x height screen, normally outputSize();
    // a different size is stretched over the output.
    virtual void beginFrame(int width, int height) = 0;
    // Clears to the list's clear colour on the frame's first call, then draws in order.
    virtual void execute(const DrawList& list) = 0;
    // Whether a frame's picture stays in place after present(), so that the next may draw only
    // where it differs.
    virtual bool keepsFrames() const { return false; }
    // After beginFrame, on a renderer that keeps frames: this frame's execute() clears and draws only
    // inside `areas` (the draw list's pixels), each whole in turn, and keeps the rest of the picture.
    virtual void limitTo(std::span<const Rect> areas) { (void)areas; }
    // The finished frame as RGBA, row 0 the bottom row, read back before present().
    virtual Image capture() = 0;
    virtual void present() = 0;
    // "gl", "gles2" or "software".
    virtual std::string_view name() const = 0;
    virtual ScreenSize outputSize() const = 0;
};

}  // namespace eng
