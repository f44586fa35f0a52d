/*
 * Runs a table of texts through printable and through a real log warning, expecting the same
 * escaped form from both. Each row becomes a test of its own, named by its first field.
 */
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// The field what becomes part of a test name, so it must be unique in the table and hold only
// letters and digits.
struct Echo {
    const char* what;
    std::string text, shown;
};

class Printable : public ::testing::TestWithParam<Echo> {};

// Whatever bytes a log line echoes (a damaged file's, a share's message), the terminal gets one
// line of plain text; readable UTF-8 stays as it is.
TEST_P(Printable, EveryLogLineIsOneLineOfPlainText) {
    const Echo& e = GetParam();
    EXPECT_EQ(eng::printable(e.text), e.shown);
    eng::Log::Capture log;
    eng::logWarning("share: " + e.text);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "share: " + e.shown);
}

// Escaping goes byte by byte, as \x and two lowercase hex digits: the three bytes of one direction
// mark give three groups. Some literals are split because a hex escape swallows every hex digit
// after it; "\x9b" followed directly by "31m" would be read as one larger number.
INSTANTIATE_TEST_SUITE_P(Texts, Printable,
                         ::testing::Values(Echo{"Plain", "Varnique.png | Look!", "Varnique.png | Look!"},
                                           Echo{"Accents", "Zo\xc3\xab \xe2\x9c\xbf \xf0\x9f\x92\x85",
                                                "Zo\xc3\xab \xe2\x9c\xbf \xf0\x9f\x92\x85"},
                                           Echo{"NewLine", "Look!\nhttps://x", "Look!\\x0ahttps://x"},
                                           Echo{"Controls", "\x1b[2J\r\t\x7f", "\\x1b[2J\\x0d\\x09\\x7f"},
                                           Echo{"NoUtf8", "\xff\xfe", "\\xff\\xfe"},
                                           Echo{"CutShort", "a\xe2\x9c", "a\\xe2\\x9c"},
                                           Echo{"Overlong", "\xc0\xaf", "\\xc0\\xaf"},
                                           Echo{"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
                                           Echo{"C1Control",
                                                "\xc2\x9b"
                                                "31m",
                                                "\\xc2\\x9b"
                                                "31m"},
                                           Echo{"TurnedAround",
                                                "gpj.\xe2\x80\xae"
                                                "exe",
                                                "gpj.\\xe2\\x80\\xaeexe"},
                                           Echo{"LineSeparator", "a\xe2\x80\xa8z", "a\\xe2\\x80\\xa8z"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
