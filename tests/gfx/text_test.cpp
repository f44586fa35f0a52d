/*
 * Draws short strings through the SDL text rasterizer and checks the textures it returns: size,
 * colour, alpha, wrapping and alignment, with no window or renderer involved. Pixels are read with
 * row 0 at the bottom, and two small helpers turn them into ink counts and ink positions, so no
 * reference pictures are needed. The other tests look at the font files themselves: unreadable
 * ones are planted in a scratch folder and the captured log is counted, and open file descriptors
 * are listed after drawing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/backend/sdl/sdl_text.hpp"
#include "engine/core/log.hpp"
#include "tests/support/test_folder.hpp"

namespace {

// The test resources come first and the system's font folder second. The second path is returned
// without a check, so a font absent from both places shows up later as a failed render.
std::string fontPath(const char* file) {
    std::string baked = std::string(VARNIQUE_TEST_RES_DIR) + "/Fonts/" + file;
    if (std::filesystem::exists(baked)) return baked;
    return std::string("/usr/share/fonts/opentype/comic-neue/") + file;
}

// Rows of a texture that carry ink (alpha above half), counted from the bottom.
std::vector<int> inkPerRow(const eng::Texture& t) {
    // The comparison adds 0 or 1, so a row's number is its count of pixels with alpha 129 or more;
    // thin antialiased edges are left out.
    std::vector<int> rows(t.height());
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) rows[y] += t.pixel32(x, y).a > 128;
    return rows;
}

// Scans column by column from the left over rows y0 up to but not including y1, and gives -1 when
// that band holds no ink.
int firstInkColumn(const eng::Texture& t, int y0, int y1) {
    for (int x = 0; x < t.width(); ++x)
        for (int y = y0; y < y1; ++y)
            if (t.pixel32(x, y).a > 128) return x;
    return -1;
}

class Text : public ::testing::Test {
  protected:
    // Built before the capture below it, as members are made in the order they are declared, so
    // log_ sees only what is logged after construction.
    eng::SdlTextRasterizer text_{fontPath("ComicNeue-Regular.otf"), fontPath("ComicNeue-Bold.otf")};
    eng::Log::Capture log_;
};

TEST_F(Text, RendersUprightInTheGivenColour) {
    eng::TextStyle style;
    style.pixelSize = 40;
    style.color = {1, 0, 0, 1};
    auto t = text_.render("T", style);
    ASSERT_TRUE(t);
    EXPECT_GT(t->height(), 30);
    EXPECT_LT(t->height(), 70);
    // The bar of a T is at its top: with row 0 at the bottom, the inkiest row is in the upper half.
    auto rows = inkPerRow(*t);
    // On a tie max_element gives the first, that is the lowest, row.
    int widest = int(std::max_element(rows.begin(), rows.end()) - rows.begin());
    EXPECT_GT(widest, t->height() / 2);
    for (int y = 0; y < t->height(); ++y) {
        for (int x = 0; x < t->width(); ++x) {
            auto p = t->pixel32(x, y);
            if (p.a == 0) continue;
            // Alpha is zeroed on both sides to compare colour alone: antialiased edge pixels must
            // be pure red too, with their partial coverage held in alpha only.
            ASSERT_EQ((eng::Color32{p.r, p.g, p.b, 0}), (eng::Color32{255, 0, 0, 0}));
        }
    }

    style.color.a = 0.5f;
    auto faint = text_.render("T", style);
    int most = 0;
    for (int y = 0; y < faint->height(); ++y)
        for (int x = 0; x < faint->width(); ++x) most = std::max<int>(most, faint->pixel32(x, y).a);
    // Half of 255 is 127.5, so a fully covered pixel may come out as 127 or 128 depending on
    // rounding.
    EXPECT_NEAR(most, 127, 2);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(Text, MeasureMatchesRenderAndWrapsAndAligns) {
    eng::TextStyle style;
    style.pixelSize = 32;
    // The last string has letters of two bytes each in UTF-8, so measuring by bytes would not
    // match what is drawn.
    for (const char* s : {"Hello", "Nail art!", "héllo ünïcode"}) {
        auto t = text_.render(s, style);
        ASSERT_TRUE(t) << s;
        EXPECT_EQ(text_.measure(s, style), (eng::Vec2{float(t->width()), float(t->height())})) << s;
    }
    eng::TextStyle bold = style;
    bold.bold = true;
    EXPECT_GT(text_.measure("Hello", bold).x, text_.measure("Hello", style).x);

    const char* words = "one two three four five";
    eng::Vec2 line = text_.measure(words, style);
    // At half the width of the unwrapped line the words need at least two lines, hence the doubled
    // height below.
    style.wrapWidth = int(line.x / 2);
    eng::Vec2 wrapped = text_.measure(words, style);
    EXPECT_LE(wrapped.x, float(style.wrapWidth));
    EXPECT_GE(wrapped.y, line.y * 2);
    EXPECT_GE(text_.measure("up\ndown", {}).y, text_.measure("up", {}).y * 2);

    // "a" alone on the last (bottom) line: centred, its ink starts well right of the left edge.
    style.wrapWidth = 0;
    auto left = text_.render("wide line\na", style);
    style.align = eng::TextAlign::Center;
    auto centred = text_.render("wide line\na", style);
    ASSERT_TRUE(left && centred);
    // Two lines share the texture, so rows from 0 up to half the height belong to the second line,
    // the lone "a".
    int bottomLine = left->height() / 2;
    EXPECT_LT(firstInkColumn(*left, 0, bottomLine), 6);
    EXPECT_GT(firstInkColumn(*centred, 0, bottomLine), left->width() / 4);
}

struct BadFont {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;  // leaves this at the font's path
};

class TextFontsBad : public ::testing::TestWithParam<BadFont> {};

// A font that cannot be read warns once, draws nothing, and never blocks (a FIFO nobody writes).
TEST_P(TextFontsBad, WarnsOnceAndDrawsNothing) {
    const std::filesystem::path dir = testFolder("text_fonts");
    // Clears what an interrupted run may have left: mkfifo and create_directory would not replace
    // an entry already at the path.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path bad = dir / "font.otf";
    GetParam().make(bad);
    eng::Log::Capture log;
    eng::SdlTextRasterizer text(bad.string(), fontPath("ComicNeue-Bold.otf"));
    eng::TextStyle style;
    EXPECT_FALSE(text.render("Play", style));
    EXPECT_EQ(text.measure("Play", style), (eng::Vec2{}));
    // Another size asks for the same broken face again; the failure has to be remembered for the
    // face, not the size, to keep the count at one warning.
    style.pixelSize = 50;
    EXPECT_FALSE(text.render("Again", style));
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.contains(bad.string()));
    style.bold = true;
    EXPECT_TRUE(text.render("Play", style));  // the other face still works
    // Empty text gives no texture even with a working face, and that is no reason to warn.
    EXPECT_FALSE(text.render("", style));
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 1u);
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextFontsBad,
    ::testing::Values(BadFont{"Missing", [](const auto&) {}},
                      BadFont{"Folder", [](const auto& p) { std::filesystem::create_directory(p); }},
                      BadFont{"Fifo", [](const auto& p) { ::mkfifo(p.c_str(), 0644); }},
                      BadFont{"Empty", [](const auto& p) { std::ofstream{p}; }},
                      BadFont{"NotAFont", [](const auto& p) { std::ofstream{p} << "not a font at all"; }}),
    [](const auto& info) { return std::string(info.param.what); });

// A program the game starts inherits none of its font files: none stays open once text is drawn.
TEST(TextFonts, NoFontFileStaysOpen) {
    // The links under /proc/self/fd name resolved paths, so a font reached through a symlink would
    // never compare equal without canonical.
    const std::filesystem::path regular = std::filesystem::canonical(fontPath("ComicNeue-Regular.otf"));
    const std::filesystem::path bold = std::filesystem::canonical(fontPath("ComicNeue-Bold.otf"));
    eng::SdlTextRasterizer text(regular.string(), bold.string());
    eng::TextStyle style;
    for (bool b : {false, true})
        for (float size : {20.f, 41.f, 90.f}) {
            style.bold = b;
            style.pixelSize = size;
            ASSERT_TRUE(text.render("Play", style));
        }
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const std::filesystem::path target = std::filesystem::read_symlink(fd.path(), ec);
        // A descriptor can be gone by the time its link is read; an error then counts as not being
        // a font.
        EXPECT_TRUE(ec || (target != regular && target != bold)) << fd.path() << " -> " << target;
    }
}

}  // namespace
