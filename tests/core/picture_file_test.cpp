#include "engine/core/picture_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>
#include <webp/encode.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A small picture whose every row and column differs, with transparent and half-transparent pixels.
eng::Image testImage(int w, int h) {
    eng::Image img{w, h, 4, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.data.insert(img.data.end(), {std::uint8_t(x * 40), std::uint8_t(y * 30), std::uint8_t(x * y),
                                             std::uint8_t(x == 0 ? 0 : (y == 1 ? 128 : 255))});
    return img;
}

// Lossless WebP of an image given bottom row first, as the game keeps them; like the page's copies,
// it keeps the colours under transparent pixels (which a blend at the edges reads).
Bytes webpOf(const eng::Image& img) {
    Bytes topFirst;
    for (int y = img.height - 1; y >= 0; --y)
        topFirst.insert(topFirst.end(), img.data.begin() + long(y) * img.width * 4,
                        img.data.begin() + long(y + 1) * img.width * 4);
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = 1;
    config.exact = 1;
    WebPPicture picture;
    WebPPictureInit(&picture);
    picture.use_argb = 1;
    picture.width = img.width;
    picture.height = img.height;
    WebPPictureImportRGBA(&picture, topFirst.data(), img.width * 4);
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const bool ok = WebPEncode(&config, &picture);
    Bytes bytes = ok ? Bytes(writer.mem, writer.mem + writer.size) : Bytes{};
    WebPMemoryWriterClear(&writer);
    WebPPictureFree(&picture);
    return bytes;
}

void write(const fs::path& file, const Bytes& b) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

struct Folder {
    fs::path dir = fs::temp_directory_path() / ("varnique_pictures_" + std::to_string(::getpid()));
    Folder() { fs::create_directories(dir); }
    ~Folder() { fs::remove_all(dir); }
};

}  // namespace

// A lossless WebP reads back as the PNG of the same picture does, to the byte and the right way up,
// through the resources (a path with no PNG finds the WebP) as well as directly.
TEST(PictureFile, WebpReadsLikeThePngOfTheSamePicture) {
    Folder f;
    const eng::Image img = testImage(7, 5);
    write(f.dir / "a.webp", webpOf(img));
    write(f.dir / "a.png", eng::encodePng(img));
    int w = 0, h = 0;
    ASSERT_TRUE(eng::readPictureSize((f.dir / "a.webp").string(), w, h));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    const auto fromWebp = eng::readPictureFile((f.dir / "a.webp").string());
    const auto fromPng = eng::readPictureFile((f.dir / "a.png").string());
    ASSERT_TRUE(fromWebp && fromPng);
    EXPECT_EQ(fromWebp->data, img.data);
    EXPECT_EQ(fromPng->data, img.data);

    fs::remove(f.dir / "a.png");
    eng::Log::Capture log;
    eng::Resources res(f.dir.string());
    auto t = res.loadTexture("a");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 7);
    EXPECT_EQ(t->data(), img.data);
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
}

// With the pack's index, a start opens no picture or sound: their files may come later (the page's
// second part), and are read when first used. What the index does not name is read as before, and
// a line it cannot use is one warning, not a lost picture.
TEST(PictureFile, IndexedFilesAreOpenedOnlyWhenUsed) {
    Folder f;
    const eng::Image img = testImage(7, 5);
    write(f.dir / "here.webp", webpOf(testImage(3, 2)));
    std::ofstream(f.dir / eng::Resources::kIndexFile) << "picture 7 5 Later/late.webp\n"
                                                      << "sound Sounds/tune.ogg\n"
                                                      << "picture -1 5 bad.webp\n\n";
    eng::Log::Capture log;
    eng::Resources res(f.dir.string());
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 1u);
    auto late = res.loadTexture("Later/late");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->width(), 7);
    EXPECT_EQ(late->height(), 5);
    EXPECT_FALSE(late->loaded());
    const std::string tune = res.file("Sounds/tune", ".ogg");
    EXPECT_EQ(tune, (f.dir / "Sounds/tune.ogg").string());
    EXPECT_TRUE(res.indexed(tune));
    EXPECT_FALSE(res.indexed((f.dir / "here.webp").string()));
    auto here = res.loadTexture("here");
    ASSERT_TRUE(here);
    EXPECT_EQ(here->width(), 3);
    EXPECT_FALSE(res.loadTexture("bad"));
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 2u);  // the bad line, the missing picture

    // Drawn before its file came, it is clear and waits; read into the same texture once it is here.
    EXPECT_EQ(late->data(), std::vector<std::uint8_t>(7 * 5 * 4, 0));
    EXPECT_EQ(res.awaitedCount(), 1u);
    EXPECT_EQ(res.fillAwaited(), 0);
    fs::create_directories(f.dir / "Later");
    write(f.dir / "Later/late.webp", webpOf(img));
    const auto version = late->version();
    EXPECT_EQ(res.fillAwaited(), 1);
    EXPECT_EQ(res.awaitedCount(), 0u);
    EXPECT_EQ(late->data(), img.data);
    EXPECT_GT(late->version(), version);
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 2u);
}

// A damaged or cut WebP is no picture: the resources warn once and go on.
TEST(PictureFile, DamagedWebpIsRefused) {
    Folder f;
    const Bytes good = webpOf(testImage(16, 16));
    Bytes cut(good.begin(), good.begin() + long(good.size() / 2));
    Bytes spoilt = good;
    for (std::size_t i = 30; i < spoilt.size(); i += 3) spoilt[i] ^= 0x5a;
    Bytes header(good.begin(), good.begin() + 12);
    for (const auto& [name, bytes] : {std::pair{"cut", cut}, {"spoilt", spoilt}, {"header", header}}) {
        EXPECT_FALSE(eng::decodeWebp(bytes)) << name;
        write(f.dir / (std::string(name) + ".webp"), bytes);
        eng::Log::Capture log;
        eng::Resources res(f.dir.string());
        auto t = res.loadTexture(name);
        // a header that reads is a texture whose pixels fail to decode later; else a warning now
        if (t)
            EXPECT_FALSE(eng::readPictureFile((f.dir / (std::string(name) + ".webp")).string())) << name;
        else
            EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 1u) << name;
    }
}

// No picture of the game is larger than kMostPictureSide on a side: one that is, PNG or WebP, is
// refused before its pixels are allocated; one just within is read.
TEST(PictureFile, PicturesLargerThanAnyOfTheGamesAreRefused) {
    struct Case {
        const char* what;
        int width, height;
        bool read;
    };
    const int most = eng::kMostPictureSide;
    for (const Case& c : {Case{"widest", most, 1, true}, Case{"too wide", most + 1, 1, false},
                          Case{"too tall", 1, most + 1, false}}) {
        SCOPED_TRACE(c.what);
        const eng::Image img{c.width, c.height, 4, Bytes(std::size_t(c.width) * c.height * 4, 90)};
        const auto png = eng::decodePng(eng::encodePng(img));
        EXPECT_EQ(bool(png), c.read);
        const auto webp = eng::decodeWebp(webpOf(img));
        EXPECT_EQ(bool(webp), c.read);
        if (png && webp) {
            EXPECT_EQ(png->data, webp->data);
        }
    }
    // A caller's own limit, for pictures it knows the size of.
    const Bytes small = eng::encodePng(testImage(7, 5));
    EXPECT_TRUE(eng::decodePng(small, 7, 5));
    EXPECT_FALSE(eng::decodePng(small, 6, 5));
    EXPECT_FALSE(eng::decodePng(small, 7, 4));
    int w = 0, h = 0;
    ASSERT_TRUE(eng::readPngSize(small, w, h));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    EXPECT_FALSE(eng::readPngSize(Bytes(small.begin(), small.begin() + 20), w, h));
}
