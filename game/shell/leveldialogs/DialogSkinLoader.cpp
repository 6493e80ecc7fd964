/*
 * Maps a skin type to a template name, instantiates that template on the first request and hands
 * out the DialogSkin component of the kept object from then on.
 */
#include "game/shell/leveldialogs/DialogSkinLoader.h"

#include "engine/core/Engine.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/shell/leveldialogs/DialogSkin.h"

namespace game {

DialogSkin* DialogSkinLoader::GetDialogSkin(SkinType skinType) {
    const char* name = skinType == SkinType::League    ? kLeague
                       : skinType == SkinType::Default ? kDefault
                                                       : nullptr;
    if (!name) {
        return nullptr;
    }
    // A failed load leaves this entry empty, so the next request tries again.
    engine::Ref<engine::GameObject>& kept = _loaded[skinType];
    if (!kept) {
        kept = engine::Engine::Get().Instantiate(name);
        if (!kept) {
            LogManager::Error(LogTags::DIALOG, "DialogSkinLoader > no skin named {0}", name);
            return nullptr;
        }
        // The object is a source of sprites and colours to copy from, so it stays inactive.
        kept->SetActive(false);
    }
    return kept->GetComponent<DialogSkin>();
}

}  // namespace game
