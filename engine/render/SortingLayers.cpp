/*
 * Keeps the layer names in one ordered list, where a name's index is its sorting value.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {

SortingLayers::SortingLayers() {
    Set({"Background", "Default", "Block", "Ball", "Effect", "UI", "Dialog", "VeryFront"});
}

int SortingLayers::ValueOf(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) {
            return int(i);
        }
    }
    return defaultValue_;
}

bool SortingLayers::Has(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

void SortingLayers::Add(std::string name) {
    if (!Has(name)) {
        names_.push_back(std::move(name));
    }
}

void SortingLayers::Set(std::vector<std::string> names) {
    names_.clear();
    for (auto& n : names) {
        Add(std::move(n));
    }
    // Inserting at the front moves the other layers up by one, so the fallback index is looked up
    // only afterwards: {"A", "B"} becomes Default 0, A 1, B 2.
    if (!Has("Default")) {
        names_.insert(names_.begin(), "Default");
    }
    defaultValue_ = int(std::find(names_.begin(), names_.end(), "Default") - names_.begin());
}

}  // namespace engine
