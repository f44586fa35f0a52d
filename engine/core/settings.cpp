/*
 * Keeps typed key-value settings in memory and mirrors them to a text file with a header line and
 * one "type key value" line per entry. The constructor opens the folder and loads the file; after
 * that, each setter changes the map and rewrites the whole file through save(). Keys and strings
 * are escaped so that whitespace can separate the fields. An empty path_ or a set readOnly_ stops
 * writing, while the values in memory go on working.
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

std::string escape(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        // Covers the bytes that would break the line format: spaces, line ends and the escape sign
        // itself, so "a b" becomes "a%20b". The loop variable is unsigned so that bytes from 128
        // up compare correctly and print as two digits.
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
        // Both digits must be there: in "a%2" the sign is at 1, and 1 + 2 reaches the size 3, so
        // the text is rejected.
        if (i + 2 >= s.size()) return false;
        int v = 0;
        for (int k = 1; k <= 2; ++k) {
            char h = s[i + k];
            // Builds the byte digit by digit: "%2f" gives 2, then 2 * 16 + 15 = 47, a slash.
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

Settings::Settings(std::string folder, Access access) : readOnly_(access == Access::ReadOnly) {
    // Without a folder, path_ stays empty and the settings live in memory only.
    if (folder.empty()) return;
    path_ = (fs::path(folder) / kFileName).string();
    std::string error;
    folder_ = StoredFolder::open(folder, !readOnly_, error);
    if (!folder_) {
        logWarning("Settings cannot be kept in " + folder + " (" + error + "); using defaults");
        path_.clear();
        return;
    }
    load();
}

void Settings::load() {
    ReadResult r = folder_->read(kFileName, kMaxFileBytes);
    // No file yet is the normal first start, so there is no warning.
    if (r.status == ReadStatus::Missing) return;
    if (r.status == ReadStatus::NotRegular) {
        // Never opened, never followed: the next save puts a regular file in its place.
        logWarning("Settings file " + path_ + " is not a regular file; it is treated as missing");
        return;
    }
    bool ok = r.status == ReadStatus::Ok;
    // Entries are gathered apart and moved into values_ only when the whole file parsed; one bad
    // line therefore discards them all instead of leaving half a file's settings. Of two lines
    // with the same key, the later wins.
    std::map<std::string, Value> loaded;
    std::istringstream in(r.bytes);
    std::string line;
    if (ok) ok = static_cast<bool>(std::getline(in, line)) && line == kHeader;
    while (ok && std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream ls(line);
        std::string type, rawKey, key, raw, value;
        if (!(ls >> type >> rawKey) || !unescape(rawKey, key)) {
            ok = false;
            break;
        }
        ls >> raw;  // an empty string has no value token
        if (!unescape(raw, value)) {
            ok = false;
            break;
        }
        try {
            std::size_t used = 0;
            if (type == "int") {
                int v = std::stoi(value, &used);
                // Rejects trailing characters: "12x" converts to 12 but uses 2 of 3 characters.
                ok = used == value.size();
                loaded[key] = v;
            } else if (type == "float") {
                float v = std::stof(value, &used);
                ok = used == value.size();
                loaded[key] = v;
            } else if (type == "string") {
                loaded[key] = value;
            } else {
                ok = false;
            }
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (ok) {
        values_ = std::move(loaded);
        return;
    }
    std::optional<std::string> aside;
    // After a failed read nothing is known about the contents, so the file is left where it is,
    // and further down saving is turned off.
    if (!readOnly_ && r.status != ReadStatus::Failed) aside = folder_->keepUnreadable(kFileName);
    logWarning("Settings file " + path_ + " could not be read" +
               (r.error.empty() ? "" : " (" + r.error + ")") + "; using defaults" +
               (aside ? " (kept as " + folder_->pathOf(*aside) + ")"
                      : std::string(" (it could not be moved aside)")));
    if (!aside) readOnly_ = true;  // never overwrite what could not be moved aside
}

void Settings::save() {
    if (path_.empty() || readOnly_) return;
    std::ostringstream out;
    out << kHeader << '\n';
    for (const auto& [key, v] : values_) {
        if (const int* i = std::get_if<int>(&v)) {
            out << "int " << escape(key) << ' ' << *i << '\n';
        } else if (const float* f = std::get_if<float>(&v)) {
            char buf[64];
            // Nine significant digits are enough to bring back exactly the same float; 0.1f is
            // written as 0.100000001.
            std::snprintf(buf, sizeof buf, "%.9g", *f);
            out << "float " << escape(key) << ' ' << buf << '\n';
        } else {
            out << "string " << escape(key) << ' ' << escape(std::get<std::string>(v)) << '\n';
        }
    }
    std::string error;
    if (!folder_->replace(kFileName, out.str(), error)) {
        // Since every change saves, a lasting failure would flood the log; one warning is given
        // until a write succeeds again.
        if (!warnedWrite_) logWarning("Settings could not be written to " + path_ + ": " + error);
        warnedWrite_ = true;
    } else {
        warnedWrite_ = false;
    }
}

int Settings::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Types are not converted: a key stored as a float gives the fallback here, just like a
    // missing key.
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
    // Replaces an earlier value even if it had another type; the matching getter for the old type
    // then returns its fallback.
    values_[key] = v;
    save();
}
void Settings::setFloat(const std::string& key, float v) {
    values_[key] = v;
    save();
}
void Settings::setString(const std::string& key, const std::string& v) {
    values_[key] = v;
    save();
}
void Settings::deleteKey(const std::string& key) {
    // Erasing an absent key returns 0, which spares a needless rewrite of the file.
    if (values_.erase(key)) save();
}

}  // namespace eng
