#pragma once

#include <any>
#include <map>
#include <optional>

#include "game/shell/scenes/ApplicationContextKeys.h"

namespace game {

// The keyed table a scene change carries to the next scene.
class ApplicationContext {
public:
    // The value under key, made empty when missing.
    std::any& Item(int key) { return _innerDictionary[key]; }
    std::any& Item(ApplicationContextKeys key) { return Item(static_cast<int>(key)); }
    bool Contains(int key) const;
    bool Contains(ApplicationContextKeys key) const { return Contains(static_cast<int>(key)); }

    // The value under key as T; nothing when missing, empty or of another type.
    template <typename T>
    std::optional<T> Get(ApplicationContextKeys key) const {
        const auto it = _innerDictionary.find(static_cast<int>(key));
        if (it == _innerDictionary.end()) {
            return std::nullopt;
        }
        if (const T* value = std::any_cast<T>(&it->second)) {
            return *value;
        }
        return std::nullopt;
    }

private:
    std::map<int, std::any> _innerDictionary;
};

}  // namespace game
