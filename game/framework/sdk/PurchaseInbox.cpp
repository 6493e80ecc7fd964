/*
 * Keeps the list of uncredited purchases in memory and mirrors it to one JSON file, so the list
 * survives a killed process. The constructor loads what an earlier run left; Add and Remove change
 * the list and rewrite the whole file under the same lock, which keeps file and memory in the same
 * order.
 */
#include "game/framework/sdk/PurchaseInbox.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/serial/Json.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

PurchaseInbox::PurchaseInbox(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        return;
    }
    const auto text = engine::io::ReadFileText(file_);
    const auto parsed = text ? engine::ParseJson(text.value) : std::nullopt;
    if (!parsed || !parsed->is_array()) {
        LogManager::Error(LogTags::PURCHASE, "PurchaseInbox > {0} cannot be read; set aside", file_.string());
        (void)engine::io::SetFileAside(file_, "unreadable");
        return;
    }
    for (const auto& e : *parsed) {
        if (e.is_object() && e.contains("id") && e["id"].is_number_integer() && e.contains("sku") &&
            e["sku"].is_string()) {
            entries_.emplace_back(e["id"].get<std::int64_t>(), e["sku"].get<std::string>());
            // New ids start above the highest loaded one: entries 3 and 7 make the next id 8.
            // Counting from 1 also leaves 0 free, which VellGameSDK uses for "no entry".
            next_ = std::max(next_, entries_.back().first + 1);
        }
    }
}

void PurchaseInbox::Write() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, sku] : entries_) {
        list.push_back({{"id", id}, {"sku", sku}});
    }
    // Invalid UTF-8 in a product name is replaced instead of throwing. After a failed write the
    // entry stays in memory and goes out with the next rewrite.
    const auto result = engine::io::WriteFileAtomic(
        file_, list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!result) {
        // Logged off the main thread too: the logger takes lines from any thread.
        LogManager::Error(LogTags::PURCHASE, "PurchaseInbox > {0} not written: {1}", file_.string(),
                          result.error);
    }
}

std::int64_t PurchaseInbox::Add(const std::string& sku) {
    std::lock_guard lock(mutex_);
    const std::int64_t id = next_++;
    entries_.emplace_back(id, sku);
    Write();
    return id;
}

void PurchaseInbox::Remove(std::int64_t id) {
    std::lock_guard lock(mutex_);
    const auto before = entries_.size();
    std::erase_if(entries_, [id](const Entry& e) { return e.first == id; });
    // An unknown id changes nothing and costs no disk write.
    if (entries_.size() != before) {
        Write();
    }
}

std::vector<PurchaseInbox::Entry> PurchaseInbox::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

}  // namespace game
