/*
 * Keeps typed values in a map, filled from a JSON file by the constructor and written back when
 * Save is called. Getters, setters and Save share the map under mutex_, while Load takes no lock
 * because it runs inside the constructor, before another thread can use the object. Changes are
 * counted rather than flagged: IsDirty compares the running count with the one recorded by a
 * successful Save. A file that does not parse or has the wrong layout is set aside, and the object
 * starts empty.
 */
#include "engine/prefs/Preferences.h"

#include <cmath>
#include <limits>
#include "engine/serial/Json.h"

#include "engine/io/Files.h"

namespace engine {

namespace {

// Load accepts this number alone and treats another version as corruption, so raising it makes
// Load set existing files aside unless it also learns to read the old layout.
constexpr int kFormatVersion = 1;

// JSON has no NaN or infinities: they are written as these texts.
Json FloatToJson(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

// Returns false and leaves out untouched for anything but a number or the three texts FloatToJson
// writes; the match is case-sensitive, so "nan" is refused.
bool FloatFromJson(const Json& j, float& out) {
    if (j.is_number()) {
        out = j.get<float>();
        return true;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (s == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file, PrefsWarningSink warn)
    : file_(std::move(file)), warn_(std::move(warn)) {
    Load();
}

void Preferences::Load() {
    io::IoValue<std::string> content = io::ReadFileText(file_);
    if (!content) {
        if (content.NotFound())
            return;  // first start
        // Here the file could not be read at all, so nothing is known about its content and it
        // stays where it is.
        loadStatus_ = {false,
                       "cannot read preferences: " + content.error + "; starting with empty preferences"};
        if (warn_)
            warn_(loadStatus_.message);
        return;
    }

    std::string problem;
    // Filled apart from values_ so that an error halfway through the sections does not leave some
    // of the keys loaded.
    std::map<std::string, Value, std::less<>> loaded;
    try {
        std::string parseError;
        const auto parsed = ParseJson(content.value, &parseError);
        if (!parsed)
            throw std::runtime_error(parseError);
        const Json& root = *parsed;
        if (!root.is_object())
            throw std::runtime_error("the top level is not an object");
        const auto version = root.find("version");
        if (version == root.end() || !version->is_number_integer() || version->get<int>() != kFormatVersion) {
            throw std::runtime_error("unknown format version");
        }
        // A missing section counts as empty and gives nullptr, while one of the wrong JSON type
        // makes the whole file corrupt.
        const auto section = [&](const char* name) -> const Json* {
            const auto it = root.find(name);
            if (it == root.end())
                return nullptr;
            if (!it->is_object())
                throw std::runtime_error(std::string("\"") + name + "\" is not an object");
            return &*it;
        };
        // The sections share one key space, so "volume" under both "int" and "float" fails at the
        // second emplace instead of one value silently winning.
        const auto add = [&](const std::string& key, Value value) {
            if (!loaded.emplace(key, std::move(value)).second) {
                throw std::runtime_error("key \"" + key + "\" is stored with two types");
            }
        };
        if (const Json* ints = section("int")) {
            for (const auto& [key, v] : ints->items()) {
                // Compared as 64 bits before narrowing: 3000000000 is above 2147483647 and is
                // refused, where get<int> alone would have changed the value.
                if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int>::min() ||
                    v.get<int64_t>() > std::numeric_limits<int>::max()) {
                    throw std::runtime_error("int \"" + key + "\" is not a 32-bit integer");
                }
                add(key, v.get<int>());
            }
        }
        if (const Json* floats = section("float")) {
            for (const auto& [key, v] : floats->items()) {
                float f = 0;
                if (!FloatFromJson(v, f))
                    throw std::runtime_error("float \"" + key + "\" is not a number");
                add(key, f);
            }
        }
        if (const Json* strings = section("string")) {
            for (const auto& [key, v] : strings->items()) {
                if (!v.is_string())
                    throw std::runtime_error("string \"" + key + "\" is not a text");
                add(key, v.get<std::string>());
            }
        }
    } catch (const std::exception& e) {
        problem = e.what();
    }

    if (problem.empty()) {
        values_ = std::move(loaded);
        return;
    }
    std::string message = "preferences file " + file_.string() + " is corrupt (" + problem + ")";
    // If the move fails as well, its error joins the message and loading still ends with empty
    // preferences.
    const io::IoValue<std::filesystem::path> aside = io::SetFileAside(file_, "corrupt");
    message += aside ? "; kept as " + aside.value.string() : "; " + aside.error;
    message += "; starting with empty preferences";
    loadStatus_ = {false, message};
    if (warn_)
        warn_(message);
}

// std::get_if gives null when the key holds another type, so a stored float 2.0 read here yields
// defaultValue, not 2.
int Preferences::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end())
        return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

// Replaces the value whatever type it had, and counts as a change even when the value is the same.
void Preferences::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), value);
    ++changes_;
}

void Preferences::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), value);
    ++changes_;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), std::string(value));
    ++changes_;
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        ++changes_;
    }
}

// Counts as one change however many keys go, and as none when the map is already empty.
void Preferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (!values_.empty())
        ++changes_;
    values_.clear();
}

// Returns copies in the map's sorted key order, so the list stays valid after later changes.
std::vector<std::string> Preferences::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_)
        keys.push_back(key);
    return keys;
}

// The text and the change count are taken under one lock; the file is then written without it, so
// other threads need not wait for the disk.
io::IoResult Preferences::Save() {
    std::string text;
    uint64_t snapshot = 0;
    {
        std::lock_guard lock(mutex_);
        snapshot = changes_;
        Json ints = Json::object();
        Json floats = Json::object();
        Json strings = Json::object();
        for (const auto& [key, value] : values_) {
            if (const int* i = std::get_if<int>(&value)) {
                ints[key] = *i;
            } else if (const float* f = std::get_if<float>(&value)) {
                floats[key] = FloatToJson(*f);
            } else {
                strings[key] = std::get<std::string>(value);
            }
        }
        const Json root = {
            {"version", kFormatVersion}, {"int", ints}, {"float", floats}, {"string", strings}};
        // Invalid UTF-8 from a caller becomes U+FFFD rather than making the file unwritable.
        text = root.dump(1, '\t', false, Json::error_handler_t::replace);
    }
    io::IoResult result = io::WriteFileAtomic(file_, text, {.mode = 0600, .createFolders = true});
    if (result) {
        std::lock_guard lock(mutex_);
        // Storing the snapshot, not the current count, keeps later changes pending: with snapshot
        // 5 and one SetInt during the write, changes_ is 6 and IsDirty stays true.
        savedChanges_ = snapshot;
    }
    return result;
}

bool Preferences::IsDirty() const {
    std::lock_guard lock(mutex_);
    return changes_ != savedChanges_;
}

}  // namespace engine
