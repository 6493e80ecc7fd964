/*
 * Turns the game's saved values into indented JSON files for a developer to read. Write gathers
 * two objects, one from the data service keyed by number and one from the persister's cache keyed
 * by name, and each goes to its own file. Values pass through one recursive converter, which stops
 * at loops and great depth, picks the output form by the kind of value and calls itself for the
 * children.
 */
#include "game/devtools/SaveFileDump.h"

#include <set>

#include "engine/io/Files.h"
#include "engine/serial/Type.h"
#include "engine/text/Unicode.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/HelperLocator.h"
#include "game/services/persistence/DataPersister.h"

namespace game {

namespace {

using engine::Json;
using engine::nrbf::Value;

// Keeps the set of composites on the current path from the root. Each finished conversion leaves
// the set as it found it, so one instance can convert several values in turn.
class Converter {
public:
    Json Convert(const Value& value, int depth) {
        // The root is depth 0, so a value at depth 64 is still written and one at 65 becomes the
        // marker. This bounds the recursion even where nothing loops.
        if (depth > SaveFileDump::kMaxDepth) {
            return "(too deep)";
        }
        const void* composite = Composite(value);
        // Identity is the address, so an object already being written further up the path gives
        // the marker. Its entry stays in the set, because the outer call still needs it and
        // removes it.
        if (composite && !open_.insert(composite).second) {
            return "(loop)";
        }
        Json out = Plain(value, depth);
        // Once closed, the object may appear again: two siblings that share one list both get it
        // in full, since neither lies inside the other.
        if (composite) {
            open_.erase(composite);
        }
        return out;
    }

private:
    static const void* Composite(const Value& v) {
        if (auto* r = v.AsRecord())
            return r;
        if (auto* a = v.AsArray())
            return a;
        if (auto* l = v.AsList())
            return l;
        if (auto* d = v.AsDictionary())
            return d;
        if (auto* h = v.AsHashtable())
            return h;
        return nullptr;
    }

    // JSON object keys must be text: a string is used without quotes, anything else in its JSON
    // form, so the number 5 becomes "5".
    static std::string KeyText(const Json& key) {
        return key.is_string() ? key.get<std::string>() : key.dump();
    }

    Json Entries(const std::vector<std::pair<Value, Value>>& entries, int depth) {
        Json out = Json::object();
        for (const auto& [k, v] : entries) {
            const std::string key = KeyText(Convert(k, depth + 1));
            // Keys that end up with the same text share one slot and the later entry replaces the
            // earlier, as the number 5 and the string "5" would. A redacted value is not converted
            // at all.
            out[key] =
                SaveFileDump::IsCredential(key) ? Json(SaveFileDump::kRedacted) : Convert(v, depth + 1);
        }
        return out;
    }

    Json Items(const std::vector<Value>& items, int depth) {
        Json out = Json::array();
        for (const auto& item : items) {
            out.push_back(Convert(item, depth + 1));
        }
        return out;
    }

    Json Plain(const Value& value, int depth) {
        if (auto* r = value.AsRecord()) {
            Json out = Json::object();
            const auto& fields = r->type->fields();
            for (std::size_t i = 0; i < r->fields.size() && i < fields.size(); ++i) {
                const std::string& name = fields[i].name;
                out[name] = SaveFileDump::IsCredential(name) ? Json(SaveFileDump::kRedacted)
                                                             : Convert(r->fields[i], depth + 1);
            }
            return out;
        }
        if (auto* a = value.AsArray())
            return Items(a->items, depth);
        if (auto* l = value.AsList())
            return Items(l->items, depth);
        if (auto* d = value.AsDictionary())
            return Entries(d->entries, depth);
        if (auto* h = value.AsHashtable())
            return Entries(h->entries, depth);
        return std::visit(
            [](const auto& v) -> Json {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    return nullptr;
                } else if constexpr (std::is_same_v<T, engine::nrbf::DateTime>) {
                    return Json{{"ticks", v.Ticks()}};
                } else if constexpr (std::is_same_v<T, engine::nrbf::TimeSpan>) {
                    return Json{{"ticks", v.ticks}};
                } else if constexpr (std::is_same_v<T, engine::nrbf::Decimal>) {
                    return v.text;
                } else if constexpr (std::is_same_v<T, engine::nrbf::EnumValue>) {
                    return v.value;
                } else if constexpr (std::is_same_v<T, engine::nrbf::Char>) {
                    return "(char)";
                } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
                    return v;
                } else {
                    return "(object)";
                }
            },
            value.storage());
    }

    std::set<const void*> open_;
};

bool WriteJson(const std::filesystem::path& file, const Json& json, std::string& error) {
    const engine::io::IoResult written = engine::io::WriteFileAtomic(file, json.dump(2));
    if (!written) {
        error = file.string() + ": " + written.error;
        LogManager::Error(LogTags::SUPPORT, "SaveFileDump > cannot write {0}", error);
        return false;
    }
    LogManager::Debug(LogTags::SUPPORT, "SaveFileDump > wrote {0}", file.string());
    return true;
}

}  // namespace

bool SaveFileDump::IsCredential(std::string_view name) {
    const std::string lower = engine::unicode::ToLower(std::string(name));
    // Matching any part of the lowered name catches compounds such as AccessToken, and also
    // redacts names such as tokenCount.
    for (const char* word : {"token", "password", "secret", "passwd"}) {
        if (lower.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

Json SaveFileDump::ToJson(const Value& value) {
    return Converter().Convert(value, 0);
}

bool SaveFileDump::Write(const std::filesystem::path& dataFolder, std::string& error) {
    const std::filesystem::path folder = dataFolder / kFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        LogManager::Error(LogTags::SUPPORT, "SaveFileDump > cannot make {0}", error);
        return false;
    }
    Json store = Json::object();
    IDataService& data = Services::GetDataService();
    // The loop walks the numeric values and takes this enumerator as the last; one numbered above
    // it would be left out. Null values get no entry.
    for (int key = 0; key <= static_cast<int>(DataStoreKey::OneDollarPackageDisabled); ++key) {
        Value value = data.GetValue(static_cast<DataStoreKey>(key));
        if (!value.IsNull()) {
            store[std::to_string(key)] = ToJson(value);
        }
    }
    Json persisted = Json::object();
    // With another kind of persister the cast gives null, and the second file is still written,
    // holding an empty object.
    if (auto* persister = dynamic_cast<DataPersister*>(&HelperLocator::GetIDataPersister())) {
        Converter converter;
        for (const auto& [key, value] : persister->dataCache()) {
            LogManager::Debug(LogTags::SUPPORT, "SaveFileDump > key {0}", key);
            persisted[key] = IsCredential(key) ? Json(kRedacted) : converter.Convert(value, 0);
        }
    }
    // Both writes run before the results are joined, so a failure of the first does not stop the
    // second. If both fail, error keeps the second reason.
    const bool first = WriteJson(folder / (std::string(DataService::ClearFileName) + ".json"), store, error);
    const bool second = WriteJson(folder / "persist.dat.json", persisted, error);
    return first && second;
}

}  // namespace game
