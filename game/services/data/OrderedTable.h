#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace game {

// A small read-mostly map that keeps its insertion order, for the tuning tables whose order is part of
// their meaning (shop listings, weighted draws).
template <class K, class V>
class OrderedTable {
public:
    using Entry = std::pair<K, V>;

    OrderedTable() = default;
    OrderedTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    const V* Find(const K& key) const {
        for (const auto& e : entries_) {
            if (e.first == key)
                return &e.second;
        }
        return nullptr;
    }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
    // std::out_of_range for a missing key, like a dictionary lookup.
    const V& at(const K& key) const {
        if (const V* v = Find(key))
            return *v;
        throw std::out_of_range("OrderedTable: no such key");
    }
    V GetOr(const K& key, V fallback) const {
        const V* v = Find(key);
        return v ? *v : fallback;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace game
