/*
 * Turns UTF-8 strings into textures with SDL_ttf and measures them. Drawing and measuring both get
 * their font from one lookup, which opens a font for each weight and rounded size on first need
 * and keeps it until destruction. The font file's bytes are loaded on that first need and stay in
 * memory, because the open fonts read from them. A face that cannot be read or opened is marked
 * failed, so later calls give a null texture or a zero size without another warning.
 */
#include "engine/backend/sdl/sdl_text.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/log.hpp"

namespace eng {

SdlTextRasterizer::SdlTextRasterizer(std::string regular, std::string bold)
    : paths_{std::move(regular), std::move(bold)} {
    ttf_ = TTF_Init() == 0;
    if (!ttf_)
        logWarning(std::string("text: SDL_ttf cannot start (") + TTF_GetError() + "), no text is drawn");
}

// Fonts are closed while the library is still up and while `bytes_`, which they read from, still
// exists: members go only after this body.
SdlTextRasterizer::~SdlTextRasterizer() {
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (ttf_) TTF_Quit();
}

bool SdlTextRasterizer::read(int face) {
    // Far above any font of the game; a larger file is not one.
    constexpr std::size_t kMostBytes = 16u << 20;
    std::string problem;
    // O_NONBLOCK keeps the open from hanging on a pipe nobody writes to; fstat then turns it down,
    // looking at the opened file itself rather than at the path again.
    int fd = ::open(paths_[face].c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat st {};
    if (fd < 0) {
        problem = std::strerror(errno);
    } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem = "it is not a regular file";
    } else if (st.st_size <= 0 || std::uint64_t(st.st_size) > kMostBytes) {
        problem = "it is empty or larger than " + std::to_string(kMostBytes) + " bytes";
    } else {
        std::vector<unsigned char> bytes(std::size_t(st.st_size));
        std::size_t done = 0;
        // A read may return fewer bytes than asked for. Zero before the end means the file shrank
        // since fstat, and the partial bytes are dropped.
        while (done < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += std::size_t(n);
        }
        if (done == bytes.size())
            bytes_[face] = std::move(bytes);
        else
            problem = "it could not be read whole";
    }
    if (fd >= 0) ::close(fd);
    if (bytes_[face].empty()) {
        logWarning("text: cannot open the font '" + paths_[face] + "' (" + problem +
                   "), its text is not drawn");
        failed_[face] = true;
        return false;
    }
    return true;
}

TTF_Font* SdlTextRasterizer::font(const TextStyle& style) {
    const int face = style.bold ? 1 : 0;
    if (!ttf_ || failed_[face] || !std::isfinite(style.pixelSize)) return nullptr;
    // Sizes 17.6 and 18.2 both become 18 and share one font; 0.3 rounds to 0 and is raised to 1.
    const int size = std::clamp(int(std::lround(style.pixelSize)), 1, 1000);
    auto key = std::make_pair(style.bold, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (bytes_[face].empty() && !read(face)) return nullptr;
    // SDL does not copy this memory, so the bytes must not change while a font is open. The 1
    // below hands `rw` to SDL_ttf, which closes it even when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_[face].data(), int(bytes_[face].size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!f) {
        logWarning("text: cannot open the font '" + paths_[face] + "' (" + TTF_GetError() +
                   "), its text is not drawn");
        failed_[face] = true;
        return nullptr;
    }
    fonts_[key] = f;
    return f;
}

TexturePtr SdlTextRasterizer::render(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return nullptr;
    TTF_Font* f = font(style);
    if (!f) return nullptr;
    std::string text(utf8);
    // Alignment is stored in the font, which styles of equal weight and size share, so it is set
    // before every drawing.
    TTF_SetFontWrappedAlign(f, style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_LEFT);
    Color32 c = toColor32(style.color);
    // Drawn at full alpha; the style's own alpha is multiplied in below. A wrap width of 0 breaks
    // only at newlines.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{c.r, c.g, c.b, 255},
                                                    Uint32(std::max(0, style.wrapWidth)));
    if (!s) {
        logWarning("text: cannot draw \"" + text + "\" (" + TTF_GetError() + ")");
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    const int w = rgba->w, h = rgba->h;
    std::vector<std::uint8_t> data(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        // SDL's rows run top-down, ours bottom-up.
        const auto* src =
            static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch);
        std::uint8_t* dst = data.data() + std::size_t(h - 1 - y) * std::size_t(w) * 4;
        std::memcpy(dst, src, std::size_t(w) * 4);
        // With a style alpha of 128, a texel of alpha 200 becomes 200 * 128 / 255 = 100.
        if (c.a != 255)
            for (int x = 0; x < w; ++x) dst[x * 4 + 3] = std::uint8_t(dst[x * 4 + 3] * c.a / 255);
    }
    SDL_FreeSurface(rgba);
    return std::make_shared<Texture>(w, h, std::move(data), "text: " + text);
}

Vec2 SdlTextRasterizer::measure(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return {};
    TTF_Font* f = font(style);
    if (!f) return {};
    std::string text(utf8);
    // A single unwrapped line is sized without drawing it; other text is rendered, so its size
    // includes the line breaks.
    if (style.wrapWidth <= 0 && text.find('\n') == std::string::npos) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return {};
        return {float(w), float(h)};
    }
    TexturePtr t = render(utf8, style);
    return t ? Vec2{float(t->width()), float(t->height())} : Vec2{};
}

}  // namespace eng
