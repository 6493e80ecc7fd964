#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers, back to front. Renderers name their layer; a name not in the list sorts
// as "Default".
class SortingLayers {
public:
    SortingLayers();

    // Position of the layer in the list; that of "Default" for an unknown name.
    int ValueOf(std::string_view name) const;
    bool Has(std::string_view name) const;
    // Appends a layer in front of the others unless it exists already.
    void Add(std::string name);
    // Replaces the whole list; "Default" is added at the back when missing.
    void Set(std::vector<std::string> names);
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    int defaultValue_ = 0;
};

}  // namespace engine
