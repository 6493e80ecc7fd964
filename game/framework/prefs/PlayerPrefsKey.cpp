/*
 * Forwards key removal to StoredPrefs: one call wipes everything stored, the other removes a
 * single named preference.
 */
#include "game/framework/prefs/PlayerPrefsKey.h"

#include "game/framework/prefs/StoredPrefs.h"

namespace game {

void PlayerPrefsKey::RemoveKeys() {
    StoredPrefs::DeleteAll();
}

void PlayerPrefsKey::DeleteKeyIfExists(std::string_view key) {
    if (StoredPrefs::HasKey(key)) {
        StoredPrefs::DeleteKey(key);
    }
}

}  // namespace game
