#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GameImageResource;

// The templates of the nickname, profile and contact-us pop-ups, drawn in the game's one look on a
// 720 x 1280 world-space canvas, and the avatar pictures the profile grid offers.
class ProfileDialogTemplates {
public:
    static constexpr const char* kChangeName = "ChangeNameDialogPrefab";
    static constexpr const char* kPreferences = "WindowPreferences";
    static constexpr const char* kSupport = "SupportDialogPrefab";
    // The object layer the UI camera draws.
    static constexpr int kUiLayer = 5;
    static constexpr int kAvatarCount = 12;  // AvatarPictures::kCount

    static engine::GameObject* BuildChangeName(engine::Transform* parent);
    static engine::GameObject* BuildPreferences(engine::Transform* parent);
    static engine::GameObject* BuildSupport(engine::Transform* parent);
    // Draws the avatars "avatar_1" ... into the registry's list when nothing filled it yet.
    static void FillAvatarSprites(GameImageResource& images);
    static void Register(engine::Engine& engine);
};

}  // namespace game
