#include "engine/core/settings.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"

namespace eng {
namespace fs = std::filesystem;
namespace {

constexpr const char* kHeader = "varnique-settings 1";

std::string escape(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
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
        if (i + 2 >= s.size()) return false;
        int v = 0;
        for (int k = 1; k <= 2; ++k) {
            char h = s[i + k];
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

Settings::Settings(std::string folder) {
    if (folder.empty()) return;
    path_ = (fs::path(folder) / kFileName).string();
    load();
}

void Settings::load() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    bool ok = static_cast<bool>(in);
    std::map<std::string, Value> loaded;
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
    in.close();
    std::string aside = path_ + ".unreadable";
    for (int n = 1; fs::exists(aside, ec); ++n) aside = path_ + ".unreadable." + std::to_string(n);
    fs::rename(path_, aside, ec);
    logWarning("Settings file " + path_ + " could not be read; using defaults" +
               (ec ? std::string(" (it could not be moved aside)") : " (kept as " + aside + ")"));
    if (ec) path_.clear();  // never overwrite what could not be moved aside
}

void Settings::save() {
    if (path_.empty()) return;
    std::ostringstream out;
    out << kHeader << '\n';
    for (const auto& [key, v] : values_) {
        if (const int* i = std::get_if<int>(&v)) {
            out << "int " << escape(key) << ' ' << *i << '\n';
        } else if (const float* f = std::get_if<float>(&v)) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.9g", *f);
            out << "float " << escape(key) << ' ' << buf << '\n';
        } else {
            out << "string " << escape(key) << ' ' << escape(std::get<std::string>(v)) << '\n';
        }
    }
    std::string text = out.str();
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    std::string tmp = path_ + ".tmp";
    bool ok = false;
    if (std::FILE* f = std::fopen(tmp.c_str(), "wb")) {
        ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        ok = (std::fflush(f) == 0) && ok;
        ok = (std::fclose(f) == 0) && ok;
    }
    if (ok) {
        fs::rename(tmp, path_, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(tmp, ec);
        if (!warnedWrite_)
            logWarning("Settings could not be written to " + path_ + ": " + std::strerror(errno));
        warnedWrite_ = true;
    } else {
        warnedWrite_ = false;
    }
}

int Settings::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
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
    if (values_.erase(key)) save();
}

}  // namespace eng
