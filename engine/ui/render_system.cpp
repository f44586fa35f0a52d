/*
 * Turns the scene into a sorted draw list and draws that list only when needed. walk() collects
 * items from the object tree into a Pass, and emit() sorts them and records them through a
 * ListSink. A masked panel is a single item: emit() has composite() run the same walk and emit one
 * level deeper into the panel's own cached texture, then draws that texture as a quad. After each
 * fill(), stampTextures() must note the texture versions, because sameAsShown() and ensureDrawn()
 * judge the list by them. draw() keeps a copy of what it drew, and presented() marks that copy as
 * being on screen.
 */
#include "engine/ui/render_system.hpp"

#include <algorithm>
#include <cstring>

#include "engine/ui/soft_raster.hpp"

namespace eng::ui {

namespace {

Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

// Cuts an axis-aligned quad to its clip rectangle here, so the renderers see no clip for it:
// fewer batches, and no reliance on how each backend clips geometry that crosses the edge.
bool clipAxisAligned(Quad& q) {
    const auto& c = q.corners;
    // The edge from corner 0 to 1 must be level, so a quad turned by 90 degrees fails this test
    // and keeps its clip for the renderer.
    bool aligned = c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
    // Quads without width or height leave here unchanged, as sOf and tOf would divide by zero.
    if (!q.clip || !aligned || c[0].x == c[1].x || c[0].y == c[3].y) return true;
    const Rect& r = *q.clip;
    float x0 = std::min(c[0].x, c[1].x), x1 = std::max(c[0].x, c[1].x);
    float y0 = std::min(c[0].y, c[3].y), y1 = std::max(c[0].y, c[3].y);
    float cx0 = std::max(x0, r.x), cx1 = std::min(x1, r.x + r.w);
    float cy0 = std::max(y0, r.y), cy1 = std::min(y1, r.y + r.h);
    // False means nothing is left to draw; a quad that merely touches the clip's edge counts as
    // outside.
    if (cx0 >= cx1 || cy0 >= cy1) return false;
    // s runs from corner 0 to 1, t from corner 0 to 3.
    auto sOf = [&](float x) { return (x - c[0].x) / (c[1].x - c[0].x); };
    auto tOf = [&](float y) { return (y - c[0].y) / (c[3].y - c[0].y); };
    float s0 = sOf(cx0), s1 = sOf(cx1), t0 = tOf(cy0), t1 = tOf(cy1);
    // A mirrored quad gives its fractions in reverse. With corner 0 at x 100, corner 1 at 0 and a
    // clip over 0..25, sOf gives 1 and 0.75; swapped to 0.75 and 1, the new corners lie at 25 and
    // 0, so the quad stays mirrored.
    if (s0 > s1) std::swap(s0, s1);
    if (t0 > t1) std::swap(t0, t1);
    auto uvAt = [&](float s, float t) {
        return lerp(lerp(q.uv[0], q.uv[1], s), lerp(q.uv[3], q.uv[2], s), t);
    };
    auto at = [&](float s, float t) { return lerp(lerp(c[0], c[1], s), lerp(c[3], c[2], s), t); };
    Quad out = q;
    out.corners = {at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1)};
    out.uv = {uvAt(s0, t0), uvAt(s1, t0), uvAt(s1, t1), uvAt(s0, t1)};
    out.clip = nullptr;
    q = out;
    return true;
}

// Feeds what drawables emit into a DrawList. Quads are cut to their clip first, on a copy since
// the given one is const; meshes pass through with their clip for the renderer to apply.
class ListSink : public render::DrawSink {
  public:
    explicit ListSink(DrawList& l) : list_(l) {}
    void quad(const Quad& given) override {
        Quad q = given;
        if (clipAxisAligned(q)) list_.add(q);
    }
    void mesh(const Texture* t, std::span<const Vertex> v, std::span<const std::uint32_t> i,
              const Rect* clip) override {
        list_.addMesh(t, v, i, clip);
    }

  private:
    DrawList& list_;
};

// Takes the running hash and returns the next one, so calls chain over several blocks and their
// order counts.
std::uint64_t fnv(std::uint64_t h, const void* data, std::size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Everything a composite depends on but the textures' pixels (their versions are kept apart).
std::uint64_t layoutOf(const DrawList& l, const Texture& mask) {
    std::uint64_t h = 1469598103934665603ull;
    // The mask is not a texture of any command, so its version has to go into the hash: new mask
    // pixels then force a full redraw of the composite.
    std::uint64_t ids[2] = {mask.id(), mask.version()};
    h = fnv(h, ids, sizeof ids);
    for (const DrawCommand& c : l.commands()) {
        std::uint64_t t = c.texture ? c.texture->id() : 0;
        h = fnv(h, &t, sizeof t);
        // The rectangle of an unclipped command has no effect on the picture, so it stays out of
        // the hash.
        if (c.clipped) h = fnv(h, &c.clip, sizeof c.clip);
        std::uint32_t range[2] = {c.firstIndex, c.indexCount};
        h = fnv(h, range, sizeof range);
    }
    if (!l.vertices().empty()) h = fnv(h, l.vertices().data(), l.vertices().size() * sizeof(Vertex));
    if (!l.indices().empty()) h = fnv(h, l.indices().data(), l.indices().size() * sizeof(std::uint32_t));
    return h;
}

Affine2 translate(float x, float y) {
    return {1, 0, 0, 1, x, y};
}
Affine2 scale(float x, float y) {
    return {x, 0, 0, y, 0, 0};
}

}  // namespace

// Passes are held by pointer because emit() keeps a reference to its own pass while composite()
// asks for the next level. Growing the vector moves the pointers, not the passes.
RenderSystem::Pass& RenderSystem::passAt(int level) {
    while (int(passes_.size()) <= level) passes_.push_back(std::make_unique<Pass>());
    return *passes_[std::size_t(level)];
}

// Goes depth first, an object before its children, and queues items without drawing them. `root`
// is the panel being composited, or null for the screen; its own matrix is replaced by the
// identity, so the worlds of its items are relative to that panel.
void RenderSystem::walk(Object& o, const Affine2& parentWorld, const LayerContext& outer, Pass& pass,
                        const Panel* root) {
    if (!o.activeInHierarchy() || o.doomed()) return;
    Affine2 world = root && o.getComponent<Panel>() == root ? Affine2{} : parentWorld * o.localMatrix();
    LayerContext ctx = outer;
    Panel* panel = o.getComponent<Panel>();
    // The root is left out, or a masked panel would queue itself within its own composite without
    // end.
    if (panel && panel->enabled() && panel != root) {
        // A masked panel takes its place in the order now, but its children are walked later, by
        // composite(). Its alpha goes on the finished picture alone: the inner walk starts from a
        // fresh context, so the content is not faded twice.
        if (panel->masked()) {
            int order = ++orderCount_;
            ctx.panelDepth = panel->depth;
            ctx.panelOrder = ++panelCount_;
            Item it;
            it.key = render::sortKey(render::kUiQueue, ctx.panelDepth, ctx.panelOrder, INT_MIN, order);
            it.masked = panel;
            it.world = world;
            it.alpha = outer.alpha * panel->alpha;
            if (outer.clipped) {
                // Items refer to clips by index because the vector may still move as it grows;
                // emit() takes addresses once the walk is over.
                pass.clips.push_back(outer.clip);
                it.clip = int(pass.clips.size()) - 1;
            }
            pass.items.push_back(it);
            return;
        }
        ctx = enterPanel(outer, *panel, pass.toTarget * world, panelCount_);
    }
    int clip = -1;
    if (ctx.clipped) {
        // Objects visited in a row under the same clip share one entry.
        if (pass.clips.empty() || !(pass.clips.back() == ctx.clip)) pass.clips.push_back(ctx.clip);
        clip = int(pass.clips.size()) - 1;
    }
    for (Component* c : o.components()) {
        auto* d = dynamic_cast<render::Drawable*>(c);
        if (!d || !d->enabled()) continue;
        // Has to come before drawsNow(), the queue and the depth are read, so that they reflect
        // what it prepared.
        d->prepareDraw();
        if (!d->drawsNow()) continue;
        Item it;
        it.key =
            render::sortKey(d->renderQueue(), ctx.panelDepth, ctx.panelOrder, d->drawDepth(), ++orderCount_);
        it.drawable = d;
        it.world = world;
        it.alpha = ctx.alpha;
        it.clip = clip;
        pass.items.push_back(it);
    }
    for (Object* k : o.children()) walk(*k, world, ctx, pass, root);
}

// Sorts the pass and records it into `out`. std::sort does not keep the order of equal items,
// which is why each key is also given a running order number from the walk.
void RenderSystem::emit(Pass& pass, DrawList& out, int level) {
    std::sort(pass.items.begin(), pass.items.end(),
              [](const Item& a, const Item& b) { return a.key < b.key; });
    ListSink sink(out);
    for (const Item& it : pass.items) {
        const Rect* clip = it.clip >= 0 ? &pass.clips[std::size_t(it.clip)] : nullptr;
        if (it.masked) {
            // The nested picture is brought up to date before the quad that shows it is recorded.
            // A panel whose region has been empty from the start has no texture and is skipped.
            composite(*it.masked, level + 1);
            if (!it.masked->cache_.texture) continue;
            Quad q;
            q.texture = it.masked->cache_.texture.get();
            q.corners = Quad::cornersOf(it.masked->clipRegion(), pass.toTarget * it.world);
            q.tint = {1, 1, 1, it.alpha};
            q.clip = clip;
            sink.quad(q);
            continue;
        }
        render::DrawState s;
        s.toTarget = pass.toTarget * it.world;
        // Item worlds are relative to the pass's root, so true world coordinates first go through
        // rootInverse; for the screen that is the identity.
        s.worldToTarget = pass.toTarget * pass.rootInverse;
        s.alpha = it.alpha;
        s.clip = clip;
        it.drawable->draw(sink, s);
    }
}

// Redraws a masked panel's texture, at the mask's size, where its content has changed. An empty
// region returns early and leaves the cache as it was.
void RenderSystem::composite(Panel& panel, int level) {
    const Texture& mask = *panel.clipTexture_;
    Rect region = panel.clipRegion();
    if (region.w <= 0 || region.h <= 0) return;
    Panel::Cache& cache = panel.cache_;
    // Masked panels on the same level share this pass one after another; the previous one has been
    // emitted by the time it is cleared.
    Pass& pass = passAt(level);
    pass.items.clear();
    pass.clips.clear();
    int w = mask.width(), h = mask.height();
    // Maps the clip region onto the mask's pixels. With a 256x128 mask and a region at (-50, -25)
    // of 100x50, the scale is 2.56 and the panel's origin lands at pixel (128, 64).
    pass.toTarget = scale(float(w) / region.w, float(h) / region.h) * translate(-region.x, -region.y);
    pass.rootInverse = panel.object().worldMatrix().inverse();
    walk(panel.object(), Affine2{}, LayerContext{}, pass, &panel);
    cache.recorded.clear();
    emit(pass, cache.recorded, level);
    std::uint64_t layout = layoutOf(cache.recorded, mask);
    // The previous versions move to lastVersions and the buffers are reused. This follows emit(),
    // which has composited nested panels by now, so the versions read below are their current
    // ones.
    cache.versions.swap(cache.lastVersions);
    cache.versions.clear();
    for (const DrawCommand& c : cache.recorded.commands())
        if (c.texture) cache.versions.push_back({c.texture, c.texture->id(), c.texture->version()});
    bool sameSize = cache.texture && cache.texture->width() == w && cache.texture->height() == h;
    PixelRect all{0, 0, w, h};
    PixelRect dirty = all;
    // An equal layout means the same textures in the same commands, so entry i of both lists
    // speaks of the same texture.
    if (sameSize && cache.layout == layout && cache.versions.size() == cache.lastVersions.size()) {
        // The same drawing over new pixels: only where the changed pixels land is drawn again.
        dirty = {};
        for (std::size_t i = 0; i < cache.versions.size(); ++i) {
            const Panel::Cache::Seen &now = cache.versions[i], &then = cache.lastVersions[i];
            if (now.version == then.version) continue;
            // `dirty` is one rectangle, so changes in two far corners also redraw everything
            // between them.
            dirty = dirty.united(
                footprint(cache.recorded, now.texture, now.texture->changedSince(then.version), all));
        }
        if (dirty.empty()) return;
    }
    if (!sameSize) cache.texture = std::make_shared<Texture>(w, h, "composite");
    Texture& out = *cache.texture;
    // Pixels take four bytes: in a texture 64 wide, x 3 on row 2 starts at byte (2 * 64 + 3) * 4 =
    // 524. The area is emptied so that no old content remains under the new drawing.
    for (int y = dirty.y; y < dirty.y + dirty.h; ++y)
        std::fill_n(out.data().begin() + (std::ptrdiff_t(y) * w + dirty.x) * 4, dirty.w * 4, std::uint8_t(0));
    rasterize(cache.recorded, out, dirty);
    // Held to `dirty` like the steps around it: the pixels outside were already masked when they
    // were drawn.
    applyMask(out, mask, dirty);
    out.applyRect(dirty);
    cache.layout = layout;
    ++cache.updates;
    ++composites_;
}

// The counters restart with each fill, so an unchanged scene gets the same order numbers again.
// Callers run stampTextures() straight after.
void RenderSystem::fill(World& world) {
    list_.clear();
    list_.setClearColor(clear_);
    panelCount_ = 0;
    orderCount_ = 0;
    composites_ = 0;
    Pass& pass = passAt(0);
    pass.items.clear();
    pass.clips.clear();
    pass.toTarget = worldToScreen(world);
    pass.rootInverse = Affine2{};
    const LayerContext top = screenContext(world);
    for (Object* r : world.roots()) walk(*r, Affine2{}, top, pass, nullptr);
    emit(pass, list_, 0);
}

RenderSystem::RenderSystem() {
    Texture::addDestroyListener(&RenderSystem::onTextureDestroyed, this);
}

// Removes the same function and pointer pair that was added, or a texture destroyed later would
// call into a dead system.
RenderSystem::~RenderSystem() {
    Texture::removeDestroyListener(&RenderSystem::onTextureDestroyed, this);
}

// Matches by id, since a new texture can reuse the address of a destroyed one. From then on the
// stamped pointers must not be followed, and stampsLive_ tells the other methods so.
void RenderSystem::onTextureDestroyed(std::uint64_t id, void* self) {
    auto* r = static_cast<RenderSystem*>(self);
    if (!r->stampsLive_) return;
    for (const Stamp& s : r->stamps_)
        if (s.texture && s.id == id) r->stampsLive_ = false;
}

// Adds one entry per command, a null one where there is no texture, so stamps_ and seen_ line up
// with the commands.
void RenderSystem::stampTextures() {
    stamps_.clear();
    seen_.clear();
    stampsLive_ = true;
    for (const DrawCommand& c : list_.commands()) {
        Stamp s = c.texture ? Stamp{c.texture, c.texture->id(), c.texture->version()} : Stamp{nullptr, 0, 0};
        stamps_.push_back(s);
        seen_.push_back(stampOf(c.texture));
    }
}

// Compares stamps without following their pointers. The versions in them reveal new pixels in an
// otherwise equal list.
bool RenderSystem::sameAsShown() const {
    if (!shown_ || !stampsLive_ || stamps_ != shownStamps_) return false;
    const DrawList& a = list_;
    const DrawList& b = shownList_;
    Color ca = a.clearColor(), cb = b.clearColor();
    if (ca.r != cb.r || ca.g != cb.g || ca.b != cb.b || ca.a != cb.a) return false;
    if (a.commands().size() != b.commands().size() || a.vertices().size() != b.vertices().size() ||
        a.indices().size() != b.indices().size())
        return false;
    for (std::size_t i = 0; i < a.commands().size(); ++i) {
        const DrawCommand &x = a.commands()[i], &y = b.commands()[i];
        if (x.texture != y.texture || x.clipped != y.clipped || x.firstIndex != y.firstIndex ||
            x.indexCount != y.indexCount || (x.clipped && x.clip != y.clip))
            return false;
    }
    // Leaves early so that memcmp is not handed the data pointers of empty vectors.
    if (a.vertices().empty()) return true;
    // The sizes were found equal above, which these byte comparisons rely on. Equal floats with
    // different bits, such as 0 and -0, count as a change and cost just a redraw.
    return std::memcmp(a.vertices().data(), b.vertices().data(), a.vertices().size() * sizeof(Vertex)) == 0 &&
           std::memcmp(a.indices().data(), b.indices().data(), a.indices().size() * sizeof(std::uint32_t)) ==
               0;
}

// Without a renderer nothing happens and listDrawn_ stays false.
void RenderSystem::draw(World& world, DrawArea area) {
    if (!renderer_) return;
    const ScreenSize size{world.screenWidth(), world.screenHeight()}, output = renderer_->outputSize();
    renderer_->beginFrame(size.width, size.height);
    const Rect screen{0, 0, float(size.width), float(size.height)};
    pixelsLastDrawn_ = screen.w * screen.h;
    // What moved is drawn again over the kept picture of the frame before, the rest stays.
    if (area == DrawArea::Changed && redraw_ == Redraw::WhenChanged && kept_ && size == keptSize_ &&
        output == keptOutput_ && renderer_->keepsFrames()) {
        diff_.compare(shownList_, shownSeen_, list_, seen_, screen);
        if (!diff_.whole()) {
            renderer_->limitTo(diff_.areas());
            pixelsLastDrawn_ = diff_.changedPixels();
        }
    }
    renderer_->execute(list_);
    listDrawn_ = true;
    unpresented_ = true;
    ++framesDrawn_;
    if (redraw_ == Redraw::WhenChanged) {
        // Kept for the next comparison. kept_ holds from here on, whereas shown_ waits for
        // presented(), as the screen still has the older picture.
        shownList_ = list_;
        shownStamps_ = stamps_;
        shownSeen_ = seen_;
        kept_ = true;
        keptSize_ = size;
        keptOutput_ = output;
    }
}

// The list is filled and stamped in every mode, so drawList() is current even when the frame is
// not drawn. Clearing listDrawn_ lets ensureDrawn() catch up on a skipped frame.
void RenderSystem::onRender(World& world) {
    fill(world);
    stampTextures();
    listDrawn_ = false;
    drewLastFrame_ = redraw_ == Redraw::EveryFrame || (redraw_ == Redraw::WhenChanged && !sameAsShown());
    if (drewLastFrame_) draw(world, DrawArea::Changed);
}

float RenderSystem::idleFor(const World&) const {
    return redraw_ == Redraw::WhenChanged && shown_ && !drewLastFrame_ ? kIdleForever : 0.0f;
}

void RenderSystem::ensureDrawn(World& world) {
    if (listDrawn_) return;
    // Versions are read only while all stamped textures are alive; after a destruction the loop
    // does not run and the list is refilled.
    bool current = stampsLive_;
    for (std::size_t i = 0; i < stamps_.size() && current; ++i)
        current = !stamps_[i].texture || stamps_[i].texture->version() == stamps_[i].version;
    if (!current) {
        fill(world);
        stampTextures();
    }
    draw(world, DrawArea::Whole);
}

// Draws whatever the redraw mode says, even when nothing has changed.
void RenderSystem::drawNow(World& world, DrawArea area) {
    fill(world);
    stampTextures();
    draw(world, area);
}

void RenderSystem::presented() {
    listDrawn_ = false;
    // Presenting without a new drawing must not set shown_: after invalidate() the next frame
    // would otherwise be skipped as unchanged.
    if (unpresented_ && redraw_ == Redraw::WhenChanged) shown_ = true;
    unpresented_ = false;
}

}  // namespace eng::ui
