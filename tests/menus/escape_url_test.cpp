/*
 * Pins down how text is escaped for links and how stored link settings are checked before use. One
 * table runs single strings through the escaper, and the mail test then compares a whole link
 * built from such pieces. The settings tests write a value under a key, ask for the link or
 * address, and expect either that value or the built-in default. Each settings test makes its own
 * settings object, so no value carries over.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "game/core/app_links.hpp"
#include "game/screens/menus/my_escape_url.hpp"
#include "game/screens/menus/rate_script.hpp"

using namespace varnique;

namespace {

struct EscapeCase {
    std::string text, escaped;
};

class Escape : public ::testing::TestWithParam<EscapeCase> {};

// The comparison is exact, so the case of the hex digits counts too: '+' must become %2b, not %2B.
TEST_P(Escape, MatchesTheLinkForm) {
    EXPECT_EQ(myEscapeUrl(GetParam().text), GetParam().escaped);
}

// The strings holding control bytes are built with an explicit length. Without it "a\0b" would end
// at its zero byte and the %00 case would test just "a".
INSTANTIATE_TEST_SUITE_P(
    Texts, Escape,
    ::testing::Values(EscapeCase{"a b+c/d", "a%20b%2bc%2fd"},
                      EscapeCase{
                          "@&;:<>=?\"'/\\!#%+$,{}|^[]`",
                          "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
                      // Control bytes, DEL and the bytes of a non-ASCII letter.
                      EscapeCase{std::string("\x01\t\n\x1f\x7f", 5), "%01%09%0a%1f%7f"},
                      EscapeCase{"caf\xc3\xa9", "caf%c3%a9"}, EscapeCase{std::string("a\0b", 3), "a%00b"},
                      // What links may carry as they are stays as it is.
                      EscapeCase{"AZaz09-_.~()*", "AZaz09-_.~()*"}, EscapeCase{"", ""},
                      EscapeCase{"  ", "%20%20"}));

// The subject and body are spelled out in full because a mail program shows them as decoded.
// Spaces must be %20, since a '+' would stay a plus sign in a mailto link, and the body ends on an
// escaped newline.
TEST(FeedbackMail, LinkIsExact) {
    EXPECT_EQ(
        RateScript::feedbackMailLink(app_links::kFeedbackAddressDefault),
        "mailto:feedback@varnique.example?subject=Deficiencies%20in%20Varnique"
        "&body=Hello%21%20Following%20is%20what%20I%20think%20can%20improve%20the%20game%20Varnique%0a");
}

// Three ways a value can count as not set: the key is absent, the string is empty, or the key
// holds another type, as with the integer 3 stored for the share authority.
TEST(AppLinks, StoredValuesWinAndEmptyOnesFallBack) {
    eng::Settings settings;
    EXPECT_EQ(app_links::storePageLink(settings), "https://varnique.example/store");
    EXPECT_EQ(app_links::feedbackAddress(settings), "feedback@varnique.example");
    EXPECT_EQ(app_links::shareAuthority(settings), "com.varnique.game.fileprovider");
    settings.setString(app_links::kStorePageLinkKey, "https://example.org/varnique");
    settings.setString(app_links::kFeedbackAddressKey, "");
    settings.setInt(app_links::kShareAuthorityKey, 3);
    EXPECT_EQ(app_links::storePageLink(settings), "https://example.org/varnique");
    EXPECT_EQ(app_links::feedbackAddress(settings), "feedback@varnique.example");
    EXPECT_EQ(app_links::shareAuthority(settings), "com.varnique.game.fileprovider");
}

// Values planted in the settings file never steer the mail composer or the link handler.
TEST(AppLinks, StoredValuesThatAreNotWellFormedGiveTheDefaultWithAWarning) {
    // Most entries break one rule each: wrong scheme, no host, a space or newline, a host starting
    // with a dot, a quote, or a percent sign without two hex digits.
    const char* badLinks[] = {"http://example.org/varnique", "https://",
                              "https://example.org/a b",     "https://example.org/\n",
                              "javascript:alert(1)",         "https://exa mple.org",
                              "https://example.org/%zz",     "https://.example.org",
                              "https://example.org/\"x",     "--help",
                              "file:///etc/passwd"};
    // These cover extra header fields after '?', an escaped newline, an empty side of the '@', a
    // domain without a dot, and doubled dots. The last is a good address but for its trailing
    // newline.
    const char* badAddresses[] = {"feedback@varnique.example?attach=/etc/shadow&cc=x@y.example",
                                  "feedback@varnique.example%0abcc:x@y.example",
                                  "a b@varnique.example",
                                  "@varnique.example",
                                  "feedback@",
                                  "feedback@localhost",
                                  "feedback",
                                  "-x@varnique.example?",
                                  "a..b@varnique.example",
                                  "feedback@varnique.example\n"};
    for (const char* bad : badLinks) {
        SCOPED_TRACE(bad);
        eng::Settings settings;
        settings.setString(app_links::kStorePageLinkKey, bad);
        // A fresh capture for each value ties the count of one to this single lookup: a silent
        // fallback fails, and so does a warning given twice.
        eng::Log::Capture log;
        EXPECT_EQ(app_links::storePageLink(settings), app_links::kStorePageLinkDefault);
        EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 1u);
    }
    for (const char* bad : badAddresses) {
        SCOPED_TRACE(bad);
        eng::Settings settings;
        settings.setString(app_links::kFeedbackAddressKey, bad);
        eng::Log::Capture log;
        EXPECT_EQ(app_links::feedbackAddress(settings), app_links::kFeedbackAddressDefault);
        EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 1u);
    }
    // The counterpart to the bad list, so that the check can't pass by refusing everything.
    // Queries, fragments and a complete escape such as %20 are allowed.
    for (const char* good : {"https://example.org", "https://shop.example.org/app?id=com.x&hl=en#top",
                             "https://example.org/a%20b"})
        EXPECT_TRUE(app_links::isHttpsLink(good)) << good;
    for (const char* good : {"help+games@mail.example.org", "a.b-c_d@x-y.example"})
        EXPECT_TRUE(app_links::isMailAddress(good)) << good;
    // Whatever reaches the mail link is escaped there too.
    EXPECT_EQ(RateScript::feedbackMailLink("a&b?c@x.example").substr(0, 26), "mailto:a%26b%3fc@x.example");
}

}  // namespace
