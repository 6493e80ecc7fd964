#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace game {

// The paid purchases the store has answered and the game has not yet credited for good. The plug-in's
// callback writes an answer here before it returns to the store (which then counts it as delivered),
// and the bridge takes it out once the purchase path has credited and written the goods; what a kill
// leaves here is credited at the next start. "purchase_inbox.json" in the data folder, rewritten
// atomically at every change; a file that cannot be read is set aside. Thread safe.
class PurchaseInbox {
public:
    static constexpr const char* kFileName = "purchase_inbox.json";
    using Entry = std::pair<std::int64_t, std::string>;  // id, product

    explicit PurchaseInbox(std::filesystem::path file);

    // Any thread: keeps a paid answer, on disk before it returns; its id.
    std::int64_t Add(const std::string& sku);
    void Remove(std::int64_t id);
    std::vector<Entry> Entries() const;

private:
    void Write() const;  // under mutex_

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::int64_t next_ = 1;
};

}  // namespace game
