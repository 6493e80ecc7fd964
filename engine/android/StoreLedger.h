#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The desktop store's own books: every purchase it was asked for, whether it was paid, and whether its
// answer reached the game's callback. A store that is killed between taking the money and answering
// answers again at the next start, and it can restore the non-consumable products it sold. Kept in
// "store_ledger.json" in the data folder, rewritten atomically at every change; a file that cannot be
// read is set aside and the books start empty. Thread safe.
class StoreLedger {
public:
    static constexpr const char* kFileName = "store_ledger.json";

    struct Order {
        std::int64_t id = 0;
        std::string sku;
        bool paid = false;
        bool answered = false;
    };

    explicit StoreLedger(std::filesystem::path file);

    // A purchase asked for: its order id.
    std::int64_t Record(const std::string& sku, bool paid);
    // Its answer was handed to the game.
    void MarkAnswered(std::int64_t id);
    // Orders whose answer never reached the game, in order.
    std::vector<Order> Unanswered() const;
    // Whether a paid order of the product was answered (it was sold).
    bool Sold(const std::string& sku) const;
    std::vector<Order> Orders() const;
    const std::filesystem::path& File() const { return file_; }

private:
    void Load();
    void Write() const;  // under mutex_

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::vector<Order> orders_;
    std::int64_t next_ = 1;
};

}  // namespace engine
