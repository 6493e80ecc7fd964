/*
 * Treats an entry that Item created but nobody filled as absent.
 */
#include "game/shell/scenes/ApplicationContext.h"

namespace game {

bool ApplicationContext::Contains(int key) const {
    const auto it = _innerDictionary.find(key);
    return it != _innerDictionary.end() && it->second.has_value();
}

}  // namespace game
