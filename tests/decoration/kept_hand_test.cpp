/*
 * Checks the text form of a kept hand without starting the game. One filled-in sample() is written
 * and read back field by field, and the same text with a single spot altered must be refused with
 * a message that begins with the offending line. The expected line numbers follow from what
 * sample() holds, so adding or removing a field there shifts them. A last test pins down which
 * picture paths a kept hand may name.
 */
#include "game/screens/decoration/kept_hand.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace varnique;

namespace {

KeptHand sample() {
    KeptHand h;
    h.character = "3";
    h.shape = "NailShapes/NailShape4";
    h.skin = "SkinShades/SkinShade2";
    h.background = "Backgrounds/Background7";
    h.rings[0] = "Rings/Ring1";
    h.rings[4] = "Rings/Ring14";
    // Includes a zero byte and 255, which would be cut or changed if paint were handled as
    // ordinary text.
    h.nails[1].paint = {0x89, 'P', 'N', 'G', 0, 255, 7};
    h.nails[2].paintPicture = "NailShapes/NailShape1";
    h.nails[2].pattern = "Pattrens/Pattren9";
    h.nails[2].gems = {{"Gems/Gem3", 0.25f, -0.125f, 0.3f, 0.2f, 1.5f, 1.5f, 45},
                       {"Gems/Gem24", -0.4f, 0.1f, 0.33f, 0.25f, 1, 1, -12.5f}};
    return h;
}

}  // namespace

TEST(KeptHandText, ReadsBackWhatItWrote) {
    const KeptHand h = sample();
    std::string why;
    std::optional<KeptHand> back = readKeptHand(writeKeptHand(h), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->character, "3");
    EXPECT_EQ(back->shape, h.shape);
    EXPECT_EQ(back->skin, h.skin);
    EXPECT_EQ(back->background, h.background);
    EXPECT_EQ(back->rings, h.rings);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(back->nails[k].paint, h.nails[k].paint) << k;
        EXPECT_EQ(back->nails[k].paintPicture, h.nails[k].paintPicture) << k;
        EXPECT_EQ(back->nails[k].pattern, h.nails[k].pattern) << k;
        // The sizes must agree before the loop below indexes both lists with the same number.
        ASSERT_EQ(back->nails[k].gems.size(), h.nails[k].gems.size()) << k;
        for (std::size_t g = 0; g < h.nails[k].gems.size(); ++g) {
            const KeptGem &a = back->nails[k].gems[g], &b = h.nails[k].gems[g];
            EXPECT_EQ(a.picture, b.picture);
            EXPECT_FLOAT_EQ(a.x, b.x);
            EXPECT_FLOAT_EQ(a.y, b.y);
            EXPECT_FLOAT_EQ(a.width, b.width);
            EXPECT_FLOAT_EQ(a.height, b.height);
            EXPECT_FLOAT_EQ(a.scaleX, b.scaleX);
            EXPECT_FLOAT_EQ(a.rotation, b.rotation);
        }
    }
    // Paint of every length survives the text form.
    for (std::size_t n = 1; n < 7; ++n) {
        KeptHand p;
        p.character = "1";
        for (std::size_t i = 0; i < n; ++i)
            p.nails[0].paint.push_back(static_cast<std::uint8_t>(250 - i * 40));
        std::optional<KeptHand> q = readKeptHand(writeKeptHand(p), why);
        ASSERT_TRUE(q) << n << ": " << why;
        EXPECT_EQ(q->nails[0].paint, p.nails[0].paint) << n;
    }
}

// One way to spoil the good text. The first field also becomes the test's name, so it must be
// unique and made of letters and digits.
struct Damage {
    const char* what;
    std::string from, to;  // the first `from` of the good text becomes `to`
    const char* line;      // where the reader says it broke
};

class KeptHandDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(KeptHandDamage, IsRefusedWithTheLineItBrokeOn) {
    std::string text = writeKeptHand(sample());
    const Damage& d = GetParam();
    const std::size_t at = text.find(d.from);
    // A row whose text is no longer in the sample stops here, since replace() would throw on a
    // position of npos.
    ASSERT_NE(at, std::string::npos) << d.from;
    text.replace(at, d.from.size(), d.to);
    std::string why;
    EXPECT_FALSE(readKeptHand(text, why)) << d.what;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the message begins with the expected line.
    EXPECT_EQ(why.rfind(d.line, 0), 0u) << d.what << ": " << why;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KeptHandDamage,
    ::testing::Values(Damage{"AnotherFile", "Varnique kept hand 1", "int ADS_ENABLED 1", "line 1"},
                      Damage{"CutShort", "end\n", "", "line 12"},
                      Damage{"TextAfterTheEnd", "end\n", "end\nring 1 Rings/Ring2\n", "line 14"},
                      Damage{"PathOutOfTheResources", "Rings/Ring14", "../../etc/passwd", "line 7"},
                      Damage{"AbsolutePath", "Backgrounds/Background7", "/tmp/x", "line 5"},
                      Damage{"NoSuchNail", "ring 4", "ring 5", "line 7"},
                      Damage{"DamagedPaint", " png ", " png ***", "line 8"},
                      Damage{"DamagedNumber", " 45\n", " 4x5\n", "line 11"},
                      Damage{"NumberThatIsNoNumber", " 45\n", " nan\n", "line 11"},
                      Damage{"UnknownLine", "skin ", "sparkle ", "line 4"},
                      Damage{"NoCharacter", "character 3\n", "", "line 12"}),
    [](const auto& info) { return std::string(info.param.what); });

// The accepted names are one folder, one slash and a file name. The refused ones cover an empty
// path, a missing or extra part, a leading slash, a step upwards, a space and a drive letter with
// a backslash.
TEST(KeptHandText, PathsNameOnlyTheGamesOwnPictures) {
    for (const char* good : {"Rings/Ring1", "Gems/Gem24", "Pattrens/Pattren_3"})
        EXPECT_TRUE(isKeptPicturePath(good));
    for (const char* bad :
         {"", "Ring1", "/Rings/Ring1", "Rings/", "Rings/../x", "a/b/c", "Rings/Ring 1", "C:\\x/y"})
        EXPECT_FALSE(isKeptPicturePath(bad)) << bad;
}
