/*
 * Turns a decorated hand into lines of text and back, and keeps that text as one file in the
 * world's data folder. The writer and the reader share one line format, so a change to either
 * needs the same change in the other. Loading goes from the file's bytes through the reader to a
 * check of each painted nail's PNG, and one failure anywhere gives up the whole hand. Load, store
 * and drop share a state for the current data folder: once a bad file could not be moved aside,
 * all three leave it alone.
 */
#include "game/screens/decoration/kept_hand.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/png.hpp"
#include "engine/core/stored_file.hpp"
#include "engine/core/world.hpp"
#include "game/paint/pigmara.hpp"
#include "game/screens/nailart/isolated_finger_panel.hpp"

namespace varnique {

namespace {

// The reader compares the first line with this text exactly, so a file with any other first line
// is refused as a whole.
constexpr const char* kHeader = "Varnique kept hand 1";
constexpr std::size_t kMostGemsOnANail = IsolatedFingerPanel::kMostGems;
// A nail's paint is its canvas, as large as the nail shapes; a stored picture larger than twice
// that on a side is none the game kept.
constexpr int kMostPaintWidth = 2 * Pigmara::kDefaultWidth;
constexpr int kMostPaintHeight = 2 * Pigmara::kDefaultHeight;
constexpr const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters of six bits each, with '=' filling up a short last group. The
// single byte 0x4D gives n = 0x4D0000, whose top two groups are 19 and 16, so the result is
// "TQ==".
std::string base64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = std::uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= std::uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

// Strict inverse of base64(): a length that is no multiple of four, a foreign character or a
// misplaced '=' gives nullopt, not a partial result.
std::optional<std::vector<std::uint8_t>> unbase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Only the last group may be padded. A '=' in an earlier group reaches value(), gets -1
        // and fails the whole text.
        const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        // Here the third character is '=' but the fourth is not, as in "TQ=A", which no encoder
        // writes.
        if (pad == 1 && text[i + 2] == '=') return std::nullopt;
        std::uint32_t n = 0;
        for (int k = 0; k < 4; ++k) {
            // Padding counts as zero bits: "TQ==" gives n = 0x4D0000 again, and with pad 2 only
            // its top byte 0x4D is put out.
            int v = k >= 4 - pad ? 0 : value(text[i + std::size_t(k)]);
            if (v < 0) return std::nullopt;
            n = n << 6 | static_cast<std::uint32_t>(v);
        }
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

std::string number(float v) {
    char buf[32];
    // Nine digits bring every float back exactly.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// The whole word must be a finite number: "1.5x" fails because parsing stops before the end, and
// "inf" or "nan" fail the last test.
bool readNumber(const std::string& word, float& v) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, v);
    return ec == std::errc() && p == end && std::isfinite(v);
}

// Accepts one digit from 0 to 4. The comma expression sets k only after the tests pass and then
// yields true, so k is untouched on a refusal.
bool readNail(const std::string& word, std::size_t& k) {
    return word.size() == 1 && word[0] >= '0' && word[0] <= '4' && (k = std::size_t(word[0] - '0'), true);
}

// Splits at any run of whitespace, so a value holding a blank would change the word count and its
// line would be refused on reading.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(std::move(w));
    return out;
}

}  // namespace

// Accepts two non-empty parts of letters, digits and underscores around exactly one slash, such as
// "NailShapes/NailShape3". Dots and backslashes are refused, so a path read from the file can't
// climb out with ".." or name an extension. A second slash fails in the loop, since only the first
// one's position is excused.
bool isKeptPicturePath(const std::string& path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size() || path.size() > 100)
        return false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain && i != slash) return false;
    }
    return true;
}

// Empty values get no line, and the reader then leaves those fields at their defaults. The
// character line is written even when empty, but the reader refuses such a hand.
std::string writeKeptHand(const KeptHand& hand) {
    std::ostringstream out;
    out << kHeader << '\n' << "character " << hand.character << '\n';
    if (!hand.shape.empty()) out << "shape " << hand.shape << '\n';
    if (!hand.skin.empty()) out << "skin " << hand.skin << '\n';
    if (!hand.background.empty()) out << "background " << hand.background << '\n';
    for (std::size_t k = 0; k < 5; ++k)
        if (!hand.rings[k].empty()) out << "ring " << k << ' ' << hand.rings[k] << '\n';
    for (std::size_t k = 0; k < 5; ++k) {
        const KeptNail& nail = hand.nails[k];
        // Painted bytes win over a picture path, so a nail gets at most one paint line.
        if (!nail.paint.empty())
            out << "paint " << k << " png " << base64(nail.paint) << '\n';
        else if (!nail.paintPicture.empty())
            out << "paint " << k << " picture " << nail.paintPicture << '\n';
        if (!nail.pattern.empty()) out << "pattern " << k << ' ' << nail.pattern << '\n';
        // Gems are written in list order and the reader appends them, so their order survives the
        // round trip.
        for (const KeptGem& g : nail.gems)
            out << "gem " << k << ' ' << g.picture << ' ' << number(g.x) << ' ' << number(g.y) << ' '
                << number(g.width) << ' ' << number(g.height) << ' ' << number(g.scaleX) << ' '
                << number(g.scaleY) << ' ' << number(g.rotation) << '\n';
    }
    out << "end\n";
    return out.str();
}

// All or nothing: the first bad line fills why with its number and drops what was read so far.
// Lines may come in any order between the header and "end"; a repeated line replaces the earlier
// value, except for gems, which add up.
std::optional<KeptHand> readKeptHand(std::string_view text, std::string& why) {
    KeptHand hand;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    bool ended = false;
    long gemsLeftOut = 0;
    // Captures number by reference, so the message names the line being read at the moment of
    // failure.
    auto fail = [&](const std::string& what) {
        why = "line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    if (!std::getline(in, line) || line != kHeader) {
        number = 1;
        return fail("not a kept hand");
    }
    number = 1;
    while (std::getline(in, line)) {
        ++number;
        // The newline after "end" starts no further line for getline, so a file as written passes,
        // while even a blank line after it is refused.
        if (ended) return fail("text after the end");
        std::vector<std::string> w = words(line);
        if (w.empty()) return fail("an empty line");
        const std::string& kind = w[0];
        std::size_t k = 0;
        if (kind == "end" && w.size() == 1) {
            ended = true;
        } else if (kind == "character" && w.size() == 2) {
            hand.character = w[1];
        } else if ((kind == "shape" || kind == "skin" || kind == "background") && w.size() == 2) {
            if (!isKeptPicturePath(w[1])) return fail("\"" + w[1] + "\" is no picture of the game");
            (kind == "shape" ? hand.shape : kind == "skin" ? hand.skin : hand.background) = w[1];
        } else if ((kind == "ring" || kind == "pattern") && w.size() == 3 && readNail(w[1], k)) {
            if (!isKeptPicturePath(w[2])) return fail("\"" + w[2] + "\" is no picture of the game");
            (kind == "ring" ? hand.rings[k] : hand.nails[k].pattern) = w[2];
        } else if (kind == "paint" && w.size() == 4 && readNail(w[1], k) && w[2] == "picture") {
            if (!isKeptPicturePath(w[3])) return fail("\"" + w[3] + "\" is no picture of the game");
            hand.nails[k].paintPicture = w[3];
        } else if (kind == "paint" && w.size() == 4 && readNail(w[1], k) && w[2] == "png") {
            std::optional<std::vector<std::uint8_t>> png = unbase64(w[3]);
            if (!png || png->empty()) return fail("the paint of nail " + w[1] + " is damaged");
            hand.nails[k].paint = std::move(*png);
        } else if (kind == "gem" && w.size() == 10 && readNail(w[1], k) &&
                   hand.nails[k].gems.size() >= kMostGemsOnANail) {
            // This branch stands before the one that stores a gem, so a surplus gem is counted and
            // skipped with its path and numbers unchecked, and the rest of the hand still loads.
            ++gemsLeftOut;
        } else if (kind == "gem" && w.size() == 10 && readNail(w[1], k)) {
            KeptGem g;
            g.picture = w[2];
            if (!isKeptPicturePath(g.picture)) return fail("\"" + g.picture + "\" is no picture of the game");
            // The same order as in the writer's gem line. With the kind, the nail and the picture
            // in front, these seven make the ten words tested above.
            float* fields[] = {&g.x, &g.y, &g.width, &g.height, &g.scaleX, &g.scaleY, &g.rotation};
            for (std::size_t f = 0; f < 7; ++f)
                if (!readNumber(w[3 + f], *fields[f])) return fail("a gem's numbers are damaged");
            hand.nails[k].gems.push_back(g);
        } else {
            // Cut to 40 characters, as a damaged paint line can be as long as a whole encoded
            // picture.
            std::string what = line.substr(0, 40);
            what.append(" is not understood");
            return fail(what);
        }
    }
    // Without the closing line the text was cut off, perhaps between two lines that each read
    // well.
    if (!ended) return fail("the hand ends early");
    if (hand.character.empty()) return fail("no character");
    if (gemsLeftOut > 0)
        eng::logWarning("Kept hand: " + std::to_string(gemsLeftOut) + " gems beyond the " +
                        std::to_string(kMostGemsOnANail) + " a nail holds are left out");
    return hand;
}

namespace kept_hand {

namespace {

// What this run found of the hand in a data folder: told once, and never written over when it
// could not be moved aside. A run on another folder (a test's next world) starts afresh.
struct RunState {
    std::string folder;
    bool warnedStore = false;
    // Once set, load returns nothing and store and drop do nothing, which keeps the unreadable
    // file as it is.
    bool keptOut = false;
};

// There is one state, not one per folder: a different data folder replaces it and clears both
// flags, and returning to the earlier folder starts afresh too.
RunState& runState(const eng::World& world) {
    static RunState state;
    if (state.folder != world.dataFolder()) state = {world.dataFolder()};
    return state;
}

std::optional<eng::StoredFolder> folderOf(eng::World& world, bool create) {
    if (world.dataFolder().empty()) return std::nullopt;
    std::string error;
    return eng::StoredFolder::open(world.dataFolder(), create, error);
}

}  // namespace

// Returns nullopt both when nothing is stored and when the file is unusable; only the second case
// logs a warning.
std::optional<KeptHand> load(eng::World& world) {
    RunState& state = runState(world);
    std::optional<eng::StoredFolder> folder = folderOf(world, false);
    if (!folder || state.keptOut) return std::nullopt;
    eng::ReadResult r = folder->read(kFileName, kMaxFileBytes);
    if (r.status == eng::ReadStatus::Missing) return std::nullopt;
    std::string why = r.error;
    if (r.status == eng::ReadStatus::Ok) {
        std::optional<KeptHand> hand = readKeptHand(r.bytes, why);
        // Tests each stored paint by really decoding it, then discards the pixels; the hand keeps
        // the PNG bytes. A good nail leaves by continue, while a bad one falls through to the
        // reset, which also ends the loop.
        for (std::size_t k = 0; hand && k < 5; ++k) {
            const std::vector<std::uint8_t>& paint = hand->nails[k].paint;
            int width = 0, height = 0;
            if (paint.empty()) continue;
            // The size first: a claimed size alone must not make the game allocate it.
            // NOLINTNEXTLINE(bugprone-branch-clone): the same words for a picture that fails later
            if (!eng::readPngSize(paint, width, height)) {
                why = "the paint of nail " + std::to_string(k) + " is no picture";
            } else if (width > kMostPaintWidth || height > kMostPaintHeight) {
                why = "the paint of nail " + std::to_string(k) + " claims " + std::to_string(width) + "x" +
                      std::to_string(height) + " pixels, more than a nail holds";
            } else if (!eng::decodePng(paint, kMostPaintWidth, kMostPaintHeight)) {
                why = "the paint of nail " + std::to_string(k) + " is no picture";
            } else {
                continue;
            }
            hand.reset();
        }
        if (hand) return hand;
    }
    std::optional<std::string> aside;
    // After a failed read the file is not moved, so aside stays empty and the file is shut out for
    // this run below.
    if (r.status != eng::ReadStatus::Failed) aside = folder->keepUnreadable(kFileName);
    eng::logWarning("Kept hand: " + folder->pathOf(kFileName) + " could not be read (" + why +
                    "); a fresh hand is shown" +
                    (aside ? " and the file is kept as " + folder->pathOf(*aside)
                           : std::string(", the file is left where it is and no hand is kept this run")));
    if (!aside) state.keptOut = true;
    return std::nullopt;
}

void store(eng::World& world, const KeptHand& hand) {
    RunState& state = runState(world);
    if (state.keptOut) return;
    std::string error = "no data folder";
    std::optional<eng::StoredFolder> folder;
    if (!world.dataFolder().empty()) folder = eng::StoredFolder::open(world.dataFolder(), true, error);
    // The && chain writes only into a folder that opened; otherwise error still holds the reason
    // from opening.
    bool ok = folder && folder->replace(kFileName, writeKeptHand(hand), error);
    if (!ok && !state.warnedStore && !world.dataFolder().empty())
        eng::logWarning("Kept hand: the hand could not be stored in " + world.dataFolder() + ": " + error);
    // Only the first of several failures in a row is logged. A successful store clears the flag,
    // so a later failure is reported again.
    state.warnedStore = !ok;
}

// Opens the folder without creating it, since with no folder there is nothing to remove. The error
// code keeps remove from throwing, and a file already gone is no error.
void drop(eng::World& world) {
    if (runState(world).keptOut) return;
    std::optional<eng::StoredFolder> folder = folderOf(world, false);
    if (!folder) return;
    std::error_code ec;
    // Removing a name never follows it, whatever it is.
    std::filesystem::remove(folder->pathOf(kFileName), ec);
}

}  // namespace kept_hand

}  // namespace varnique
