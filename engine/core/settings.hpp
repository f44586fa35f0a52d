#pragma once

#include <map>
#include <string>
#include <variant>

namespace eng {

// The key-value store of settings (int, float, string), kept in a file of the data folder.
// Every change is written at once and atomically (temporary file, then rename), so a crash in
// the middle of a write never loses what was stored. A file that cannot be read gives the
// defaults and one warning, and is kept aside under another name, never overwritten.
// Without a folder (empty path) the store lives in memory only.
class Settings {
  public:
    explicit Settings(std::string folder = {});

    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    void setInt(const std::string& key, int v);
    void setFloat(const std::string& key, float v);
    void setString(const std::string& key, const std::string& v);
    bool hasKey(const std::string& key) const { return values_.count(key) > 0; }
    void deleteKey(const std::string& key);

    const std::string& filePath() const { return path_; }
    static constexpr const char* kFileName = "settings.txt";

  private:
    using Value = std::variant<int, float, std::string>;
    void load();
    void save();
    std::string path_;
    std::map<std::string, Value> values_;
    bool warnedWrite_ = false;
};

}  // namespace eng
