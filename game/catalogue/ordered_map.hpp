#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace varnique {

// A table from text keys to values that enumerates in insertion order: the order of the
// buttons in the grid that shows the category. Lookups never insert.
template <class V>
class OrderedMap {
  public:
    using Entry = std::pair<std::string, V>;

    // A key inserted again keeps its place and takes the new value.
    void insert(std::string key, V value) {
        if (auto it = index_.find(key); it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
    }

    const V* find(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* find(const std::string& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    // Throws std::out_of_range for a key that is not in the table.
    const V& at(const std::string& key) const {
        if (const V* v = find(key)) return *v;
        throw std::out_of_range("no entry under the key \"" + key + "\"");
    }
    bool contains(const std::string& key) const { return index_.count(key) > 0; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        out.reserve(entries_.size());
        for (const auto& e : entries_) out.push_back(e.first);
        return out;
    }

  private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace varnique
