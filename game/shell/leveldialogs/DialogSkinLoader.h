#pragma once

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/shell/leveldialogs/SkinType.h"

namespace game {

class DialogSkin;

// Loads each skin once ("Skins/DefaultSkin", "Skins/LeagueSkin") and keeps it for the scene.
class DialogSkinLoader {
public:
    static constexpr const char* kDefault = "Skins/DefaultSkin";
    static constexpr const char* kLeague = "Skins/LeagueSkin";

    // None for any other type, or when the skin's template is missing (logged).
    DialogSkin* GetDialogSkin(SkinType skinType);

private:
    std::map<SkinType, engine::Ref<engine::GameObject>> _loaded;
};

}  // namespace game
