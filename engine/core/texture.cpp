/*
 * Keeps pictures as RGBA8 bytes, decodes them when first needed and records which part each
 * version changed. Pixels arrive through finishLoad(), either from load() on first use or from
 * loadAll(), which runs several decoders at once. Writes gather in pending_, apply() files that
 * rectangle in history_ under a new version, and changedSince() joins the filed rectangles for a
 * holder of an older copy. The id counter and the destroy listeners are shared between threads;
 * the pixel state of one texture has no lock of its own.
 */
#include "engine/core/texture.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/log.hpp"

namespace eng {
namespace {

// A browser build without threads decodes on the calling thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kDecodeThreads = false;
#else
constexpr bool kDecodeThreads = true;
#endif

// The smallest rectangle holding every texel whose alpha is not 0 (empty when there is none).
PixelRect visibleIn(const std::vector<std::uint8_t>& rgba, int w, int h) {
    // Alpha is the last of a texel's four bytes. The index is worked out in size_t, so a large
    // picture does not overflow int.
    auto clear = [&](int x, int y) {
        return rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + 3] == 0;
    };
    auto clearRow = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (!clear(x, y)) return false;
        return true;
    };
    int y0 = 0, y1 = h;
    while (y0 < h && clearRow(y0)) ++y0;
    // An all-clear or zero-sized picture ends here. Past this point some texel is visible, so the
    // three loops that follow stop without a bounds check.
    if (y0 == h) return {};
    while (clearRow(y1 - 1)) --y1;
    auto clearColumn = [&](int x) {
        // Rows outside y0 to y1 are already known to be clear, so columns are tested only between
        // them.
        for (int y = y0; y < y1; ++y)
            if (!clear(x, y)) return false;
        return true;
    };
    int x0 = 0, x1 = w;
    while (clearColumn(x0)) ++x0;
    while (clearColumn(x1 - 1)) --x1;
    // x1 and y1 lie one past the last visible texel: visible columns 2 to 5 give x0 = 2, x1 = 6
    // and a width of 4.
    return {x0, y0, x1 - x0, y1 - y0};
}

// Textures are made on more than one thread while a window opens (the world on one, the window on
// the other): ids and the listeners are shared.
std::uint64_t nextId() {
    // The first id handed out is 1, so 0 never names a texture.
    static std::atomic<std::uint64_t> id{0};
    return ++id;
}

// Recursive because ~Texture() holds it while calling the listeners, and a listener that destroys
// another texture takes it again on the same thread.
std::recursive_mutex& listenersGuard() {
    static std::recursive_mutex m;
    return m;
}

std::vector<std::pair<Texture::DestroyListener, void*>>& listeners() {
    static std::vector<std::pair<Texture::DestroyListener, void*>> l;
    return l;
}

}  // namespace

// Negative sizes become 0 before data_ is sized from them, which relies on width_ and height_
// being declared ahead of data_.
Texture::Texture(int width, int height, std::string name)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      name_(std::move(name)),
      data_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0),
      id_(nextId()) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : Texture(width, height, std::move(name)) {
    // A buffer of another size is dropped, and the picture stays clear as the delegated
    // constructor made it.
    if (rgba.size() == data_.size()) data_ = std::move(rgba);
}

Texture::Texture(int width, int height, Decoder decode, std::string name)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), name_(std::move(name)), id_(nextId()) {
    // source_ keeps a copy for decoding again after a release. A non-empty decode_ is what marks
    // the pixels as not loaded; data_ stays empty until then.
    source_ = decode;
    decode_ = std::move(decode);
    pristine_ = true;
}

// Clearing decode_ first marks the texture as loaded even when decoding failed, so the warning is
// not repeated on the next access.
void Texture::finishLoad(std::optional<std::vector<std::uint8_t>> pixels) const {
    decode_ = nullptr;
    const std::size_t size = std::size_t(width_) * std::size_t(height_) * 4;
    if (pixels && pixels->size() == size) {
        data_ = std::move(*pixels);
        // Decoded again after a release, the pixels are the same.
        if (!visibleKnown_) visible_ = visibleIn(data_, width_, height_);
        visibleKnown_ = true;
        return;
    }
    logWarning("Unreadable texture: " + name_);
    // data_ gets its full size even on failure, because the pixel methods index it without
    // checking. visibleKnown_ is left alone, so after a failed first decode visibleBounds() gives
    // the whole picture.
    data_.assign(size, 0);
}

void Texture::loadAll(std::span<const Texture* const> textures) {
    std::vector<const Texture*> waiting;
    // A texture listed twice is taken once; otherwise two workers could run the same decoder at
    // the same time and its result would be put in place twice.
    for (const Texture* t : textures)
        if (t && t->decode_ && std::find(waiting.begin(), waiting.end(), t) == waiting.end())
            waiting.push_back(t);
    if (waiting.size() < 2) {
        for (const Texture* t : waiting) t->load();
        return;
    }
    // Decoding runs on the workers; the pixels are put in place (and any warning logged) here.
    std::vector<std::optional<std::vector<std::uint8_t>>> decoded(waiting.size());
    std::atomic<std::size_t> next{0};
    // The shared counter gives each index to one worker, and each worker writes only the slots it
    // drew. decoded has its final size beforehand, so no lock is needed. Decoders of different
    // textures run side by side and must not share unguarded state.
    auto work = [&] {
        for (std::size_t i = next++; i < waiting.size(); i = next++) decoded[i] = waiting[i]->decode_();
    };
    // hardware_concurrency() may return 0, hence the lower limit of 1. The count includes the
    // calling thread: with 8 cores and 3 textures, workers is 4, the loop stops at 3, and 2
    // threads are started.
    unsigned workers =
        kDecodeThreads ? std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), 4) : 1;
    std::vector<std::thread> threads;
    try {
        for (unsigned i = 1; i < std::min<std::size_t>(workers, waiting.size()); ++i)
            threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: this one decodes what the others do not.
    }
    work();
    // The results may be read only after all the workers have ended.
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < waiting.size(); ++i) waiting[i]->finishLoad(std::move(decoded[i]));
}

// Refuses when there is no decoder, when the pixels were written to, or when they are not loaded.
// Setting decode_ again makes the next load() decode; the swap gives the memory back, which
// clear() would not.
bool Texture::releasePixels() const {
    if (!source_ || !pristine_ || decode_) return false;
    decode_ = source_;
    std::vector<std::uint8_t>().swap(data_);
    return true;
}

Texture::~Texture() {
    // The lock is held during the calls, so once removeDestroyListener() returns on another
    // thread, no call with that user pointer is still running.
    std::lock_guard lock(listenersGuard());
    for (auto [fn, user] : listeners()) fn(id_, user);
}

Color Texture::pixel(int x, int y) const {
    Color32 c = pixel32(x, y);
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// Coordinates outside the picture read the nearest edge pixel. The empty case must leave first,
// since clamp needs an upper limit not below the lower one.
Color32 Texture::pixel32(int x, int y) const {
    if (width_ == 0 || height_ == 0) return {};
    load();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &data_[(static_cast<std::size_t>(y) * std::size_t(width_) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::setPixel32(int x, int y, Color32 c) {
    // Unlike a read, a write outside the picture is ignored rather than moved to the edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    load();
    pristine_ = false;
    std::uint8_t* p = &data_[(static_cast<std::size_t>(y) * std::size_t(width_) + std::size_t(x)) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    // When known_ is false, the next apply() takes the whole picture anyway, so there is nothing
    // to gather.
    if (known_) pending_ = pending_.united({x, y, 1, 1});
}

bool Texture::loadRawData(const std::uint8_t* bytes, std::size_t size) {
    load();
    pristine_ = false;
    if (size != data_.size()) return false;
    if (size == 0) return true;
    // The rows and columns that differ, found while copying (painting changes a small part).
    const std::size_t row = std::size_t(width_) * 4;
    // The limits start inside out; y1 still at -1 after the loop means that no row differed.
    int y0 = height_, y1 = -1, x0 = width_, x1 = -1;
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* d = data_.data() + std::size_t(y) * row;
        const std::uint8_t* b = bytes + std::size_t(y) * row;
        if (std::memcmp(d, b, row) == 0) continue;
        y0 = std::min(y0, y), y1 = y;
        // These pointers only step one pixel at a time; memcmp does the reading. The rows are
        // known to differ, so both scans stop inside the row: if pixels 2 and 5 differ, first is 2
        // and last is 5.
        const auto* d32 = reinterpret_cast<const std::uint32_t*>(d);
        const auto* b32 = reinterpret_cast<const std::uint32_t*>(b);
        int first = 0, last = width_ - 1;
        while (std::memcmp(d32 + first, b32 + first, 4) == 0) ++first;
        while (std::memcmp(d32 + last, b32 + last, 4) == 0) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        std::memcpy(d, b, row);
    }
    // Writes through data() since the last apply() are not known: then every pixel counts.
    if (!known_) pending_ = bounds();
    known_ = true;
    if (y1 >= 0) pending_ = pending_.united({x0, y0, x1 - x0 + 1, y1 - y0 + 1});
    return true;
}

void Texture::apply() {
    applyRect(known_ ? pending_ : bounds());
}

// `changed` must cover everything written since the last apply(), because pending_ is dropped
// here. When the history is full, the oldest rectangle is shifted out, and the newest stays at
// historySize_ - 1.
void Texture::applyRect(PixelRect changed) {
    load();
    pristine_ = false;
    ++version_;
    if (historySize_ == kHistory) std::copy(history_ + 1, history_ + kHistory, history_);
    historySize_ = std::min(historySize_ + 1, kHistory);
    history_[historySize_ - 1] = changed.intersected(bounds());
    known_ = true;
    pending_ = {};
}

PixelRect Texture::changedSince(std::uint64_t version) const {
    if (version >= version_) return {};
    // With version_ 10 and 8 rectangles kept, a caller that saw 7 gets the union of entries 5, 6
    // and 7. One that saw 1 is 9 versions behind, more than are kept, and gets the whole picture.
    if (version_ - version > std::uint64_t(historySize_)) return bounds();
    PixelRect r;
    for (int i = historySize_ - int(version_ - version); i < historySize_; ++i) r = r.united(history_[i]);
    return r;
}

PixelRect PixelRect::united(const PixelRect& o) const {
    // Empty rectangles are left out, as their position would otherwise stretch the result towards
    // it.
    if (o.empty()) return *this;
    if (empty()) return o;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    return {x0, y0, std::max(x + w, o.x + o.w) - x0, std::max(y + h, o.y + o.h) - y0};
}

PixelRect PixelRect::intersected(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that only touch have nothing in common and give the default empty one.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Loads the pixels and copies them. The copy has its own id, starts at version 1 and has no
// decoder, so releasePixels() refuses it.
std::shared_ptr<Texture> Texture::clone(const std::string& name) const {
    auto t = std::make_shared<Texture>(width_, height_, data(), name.empty() ? name_ : name);
    t->filter = filter;
    t->wrap = wrap;
    return t;
}

void Texture::addDestroyListener(DestroyListener fn, void* user) {
    std::lock_guard lock(listenersGuard());
    listeners().emplace_back(fn, user);
}

void Texture::removeDestroyListener(DestroyListener fn, void* user) {
    std::lock_guard lock(listenersGuard());
    auto& l = listeners();
    // Both function and user pointer must match; a pair added twice is removed entirely.
    l.erase(std::remove(l.begin(), l.end(), std::make_pair(fn, user)), l.end());
}

}  // namespace eng
