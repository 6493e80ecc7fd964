/*
 * Keeps a list of orders in memory and mirrors it to a JSON file. The constructor loads the file
 * once; after that Record and MarkAnswered change the list and rewrite the whole file under the
 * mutex, while the queries hand out copies taken under it.
 */
#include "engine/android/StoreLedger.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/serial/Json.h"

namespace engine {

StoreLedger::StoreLedger(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

// Runs from the constructor, so it takes no lock. A missing file is a normal first start and
// leaves the books empty.
void StoreLedger::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        return;
    }
    const auto text = io::ReadFileText(file_);
    const auto parsed = text ? ParseJson(text.value) : std::nullopt;
    const bool usable =
        parsed && parsed->is_object() && parsed->contains("orders") && parsed->at("orders").is_array();
    if (!usable) {
        std::fprintf(stderr, "plug-in stand-in: %s cannot be read; set aside\n", file_.string().c_str());
        (void)io::SetFileAside(file_, "unreadable");
        return;
    }
    for (const auto& o : parsed->at("orders")) {
        if (!o.is_object() || !o.contains("id") || !o["id"].is_number_integer() || !o.contains("sku") ||
            !o["sku"].is_string()) {
            // One malformed entry is dropped without giving up the others; the next Write then
            // leaves it out of the file.
            continue;
        }
        Order order;
        order.id = o["id"].get<std::int64_t>();
        order.sku = o["sku"].get<std::string>();
        order.paid = o.value("paid", false);
        order.answered = o.value("answered", false);
        // Keeps new ids above the loaded ones, whatever their order: ids 1, 7 and 3 leave next_ at
        // 8.
        next_ = std::max(next_, order.id + 1);
        orders_.push_back(std::move(order));
    }
}

void StoreLedger::Write() const {
    nlohmann::json orders = nlohmann::json::array();
    for (const Order& o : orders_) {
        orders.push_back({{"id", o.id}, {"sku", o.sku}, {"paid", o.paid}, {"answered", o.answered}});
    }
    const std::string text =
        nlohmann::json{{"orders", orders}}.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (auto result = io::WriteFileAtomic(file_, text); !result) {
        std::fprintf(stderr, "plug-in stand-in: cannot write %s\n", file_.string().c_str());
    }
}

// The order is stored as unanswered before its id is returned, so Unanswered lists it until
// MarkAnswered is called. A failed write is only reported, and the order stays in memory.
std::int64_t StoreLedger::Record(const std::string& sku, bool paid) {
    std::lock_guard lock(mutex_);
    const std::int64_t id = next_++;
    orders_.push_back({id, sku, paid, false});
    Write();
    return id;
}

void StoreLedger::MarkAnswered(std::int64_t id) {
    std::lock_guard lock(mutex_);
    for (Order& o : orders_) {
        // An unknown or already answered id changes nothing and costs no write.
        if (o.id == id && !o.answered) {
            o.answered = true;
            Write();
            return;
        }
    }
}

std::vector<StoreLedger::Order> StoreLedger::Unanswered() const {
    std::lock_guard lock(mutex_);
    std::vector<Order> out;
    std::copy_if(orders_.begin(), orders_.end(), std::back_inserter(out),
                 [](const Order& o) { return !o.answered; });
    return out;
}

bool StoreLedger::Sold(const std::string& sku) const {
    std::lock_guard lock(mutex_);
    // Both flags are needed: a paid order still waiting for its answer is listed by Unanswered and
    // does not count here.
    return std::any_of(orders_.begin(), orders_.end(),
                       [&](const Order& o) { return o.sku == sku && o.paid && o.answered; });
}

std::vector<StoreLedger::Order> StoreLedger::Orders() const {
    std::lock_guard lock(mutex_);
    return orders_;
}

}  // namespace engine
