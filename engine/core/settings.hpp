#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/stored_file.hpp"

namespace eng {

// The key-value store of settings (int, float, string), kept in a file of the data folder.
// Every change is written at once and atomically (a new temporary file, synced, then moved into
// place), so a crash in the middle of a write never loses what was stored. A write puts only this
// store's own changes on top of what the file holds then: another game on the same folder keeps
// what it stored meanwhile (a consent withdrawn there is never brought back from here). A file that cannot be
// read gives the defaults and one warning, and is kept aside under another name, never
// overwritten; one that is not a regular file (a link, a FIFO) is reported and treated as missing.
// Without a folder (empty path) the store lives in memory only; read-only, it reads what is
// stored and keeps changes in memory.
class Settings {
  public:
    enum class Access { ReadWrite, ReadOnly };
    explicit Settings(const std::string& folder = {}, Access access = Access::ReadWrite);

    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    void setInt(const std::string& key, int v);
    void setFloat(const std::string& key, float v);
    void setString(const std::string& key, const std::string& v);
    bool hasKey(const std::string& key) const { return values_.count(key) > 0; }
    void deleteKey(const std::string& key);

    const std::string& filePath() const { return path_; }
    bool readOnly() const { return readOnly_; }
    static constexpr const char* kFileName = "settings.txt";
    // Far above what the game stores; a larger file is not ours.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

  private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value>;
    void load();
    void change(const std::string& key, std::optional<Value> v);
    void save();
    // What the file holds now; false (kept aside, with a warning) when it is damaged, and then
    // `readOnly_` when it could not be kept aside. What is no regular file is told at the start.
    bool readStored(Values& out, bool& found, bool atStart);
    std::optional<StoredFolder> folder_;
    bool readOnly_ = false;
    std::string path_;
    Values values_;
    // Changes not yet written: a value, or nothing for a removed key.
    std::map<std::string, std::optional<Value>> unsaved_;
    bool warnedWrite_ = false;
};

}  // namespace eng
