/*
 * Holds typed settings in memory and mirrors them in a text file with a header line and one "type
 * key value" line per entry. Getters read only values_. Each setter goes through change(), which
 * updates values_, records the change in unsaved_ and calls save(); that rereads the file under
 * the folder's hold, lays the unsaved changes over it and replaces the file whole. An empty path_
 * or a set readOnly_ stops change() before it records or saves anything, so the value then lives
 * in memory only.
 */
#include "engine/core/settings.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/core/log.hpp"

namespace eng {
namespace fs = std::filesystem;
namespace {

constexpr const char* kHeader = "varnique-settings 1";

// Spaces, control bytes, '%' and bytes from 127 up become %xx, so a key or value is always a
// single token on a single line: "a b" is stored as "a%20b".
std::string escape(const std::string& s) {
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= ' ' || c == '%' || c >= 127) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool unescape(const std::string& s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both digits must be there: in "%4" the size is 2 and 0 + 2 >= 2 fails it, while "%41"
        // passes and gives 4 * 16 + 1 = 65, 'A'.
        if (i + 2 >= s.size()) return false;
        int v = 0;
        for (int k = 1; k <= 2; ++k) {
            char h = s[i + static_cast<std::size_t>(k)];
            v *= 16;
            if (h >= '0' && h <= '9')
                v += h - '0';
            else if (h >= 'a' && h <= 'f')
                v += h - 'a' + 10;
            else if (h >= 'A' && h <= 'F')
                v += h - 'A' + 10;
            else
                return false;
        }
        out += static_cast<char>(v);
        i += 2;
    }
    return true;
}

}  // namespace

Settings::Settings(const std::string& folder, Access access) : readOnly_(access == Access::ReadOnly) {
    // path_ stays empty and folder_ unset; change() tests path_ before save() would use folder_.
    if (folder.empty()) return;
    path_ = (fs::path(folder) / kFileName).string();
    std::string error;
    folder_ = StoredFolder::open(folder, !readOnly_, error);
    if (!folder_) {
        logWarning("Settings cannot be kept in " + folder + " (" + error + "); using defaults");
        // Puts the store in the same memory-only state as an empty folder name.
        path_.clear();
        return;
    }
    load();
}

namespace {

bool parse(const std::string& bytes, std::map<std::string, std::variant<int, float, std::string>>& loaded) {
    std::istringstream in(bytes);
    std::string line;
    // An empty file has no header line either, so it counts as damaged rather than as a store
    // without entries.
    if (!std::getline(in, line) || line != kHeader) return false;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream ls(line);
        std::string type, rawKey, key, raw, value;
        if (!(ls >> type >> rawKey) || !unescape(rawKey, key)) return false;
        ls >> raw;  // an empty string has no value token
        if (!unescape(raw, value)) return false;
        // stoi and stof throw on text that is no number, a missing value included, and on one out
        // of range; one bad line rejects the whole file.
        try {
            std::size_t used = 0;
            if (type == "int") {
                loaded[key] = std::stoi(value, &used);
            } else if (type == "float") {
                loaded[key] = std::stof(value, &used);
            } else if (type == "string") {
                loaded[key] = value;
                used = value.size();
            } else {
                return false;
            }
            // Trailing text is refused: for "12x" stoi uses 2 of 3 characters.
            if (used != value.size()) return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool Settings::readStored(Values& out, bool& found, bool atStart) {
    out.clear();
    found = false;
    ReadResult r = folder_->read(kFileName, kMaxFileBytes);
    if (r.status == ReadStatus::Missing) return true;
    if (r.status == ReadStatus::NotRegular) {
        // Never opened, never followed: the next save puts a regular file in its place.
        if (atStart)
            logWarning("Settings file " + path_ + " is not a regular file; it is treated as missing");
        return true;
    }
    if (r.status == ReadStatus::Ok && parse(r.bytes, out)) {
        found = true;
        return true;
    }
    // parse() may have stored entries before it met the bad line; none of them may reach the
    // caller.
    out.clear();
    std::optional<std::string> aside;
    // After a failed read the contents are unknown and may be intact, so the file stays where it
    // is and the store turns read-only below.
    if (!readOnly_ && r.status != ReadStatus::Failed) aside = folder_->keepUnreadable(kFileName);
    logWarning("Settings file " + path_ + " could not be read" +
               (r.error.empty() ? "" : " (" + r.error + ")") + "; using defaults" +
               (aside ? " (kept as " + folder_->pathOf(*aside) + ")"
                      : std::string(" (it could not be moved aside)")));
    if (!aside) readOnly_ = true;  // never overwrite what could not be moved aside
    return false;
}

void Settings::load() {
    bool found = false;
    readStored(values_, found, true);
}

void Settings::change(const std::string& key, std::optional<Value> v) {
    if (v)
        values_[key] = *v;
    else
        values_.erase(key);
    if (path_.empty() || readOnly_) return;
    unsaved_[key] = std::move(v);
    save();
}

void Settings::save() {
    // Another game's read-then-write of the same file waits for this one, and this for it.
    StoredFolder::Hold hold = folder_->hold();
    Values stored;
    bool found = false;
    // What cannot be read is kept aside and this store's own copy is written in its place.
    if (!readStored(stored, found, false) && readOnly_) return;
    // With a readable file its contents are the base: if it holds a=1 and b=2 and only a=5 is
    // unsaved here, the result is a=5, b=2. Otherwise all of values_ is written, which already
    // includes the latest change.
    Values merged = found ? std::move(stored) : values_;
    for (const auto& [key, v] : unsaved_) {
        if (v)
            merged[key] = *v;
        else
            merged.erase(key);
    }
    std::ostringstream out;
    out << kHeader << '\n';
    for (const auto& [key, v] : merged) {
        if (const int* i = std::get_if<int>(&v)) {
            out << "int " << escape(key) << ' ' << *i << '\n';
        } else if (const float* f = std::get_if<float>(&v)) {
            char buf[64];
            // Nine significant digits are enough to read back exactly the same float.
            std::snprintf(buf, sizeof buf, "%.9g", *f);
            out << "float " << escape(key) << ' ' << buf << '\n';
        } else {
            out << "string " << escape(key) << ' ' << escape(std::get<std::string>(v)) << '\n';
        }
    }
    std::string error;
    if (!folder_->replace(kFileName, out.str(), error)) {
        // Warns once per run of failures. unsaved_ is left as it is, so the next change tries
        // these again along with its own.
        if (!warnedWrite_) logWarning("Settings could not be written to " + path_ + ": " + error);
        warnedWrite_ = true;
        return;
    }
    warnedWrite_ = false;
    // What the other game stored is this one's to read from now on.
    values_ = std::move(merged);
    // Cleared only after the replacement succeeded.
    unsaved_.clear();
}

int Settings::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Types are not converted: a key stored as a float gives the fallback here.
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

float Settings::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void Settings::setInt(const std::string& key, int v) {
    change(key, Value(v));
}
void Settings::setFloat(const std::string& key, float v) {
    change(key, Value(v));
}
void Settings::setString(const std::string& key, const std::string& v) {
    change(key, Value(v));
}
void Settings::deleteKey(const std::string& key) {
    // Written even when this store does not hold it: another game may have stored it since.
    change(key, std::nullopt);
}

}  // namespace eng
