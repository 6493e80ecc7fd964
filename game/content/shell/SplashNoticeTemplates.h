#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The splash layer's full-screen notices: the internet-required notice and the device-banned one, each
// a world canvas the size of the splash camera's view with a panel, a title and a message.
class SplashNoticeTemplates {
public:
    static constexpr const char* kInternetRequired = "InternetRequiredDialog";
    static constexpr const char* kDeviceBanned = "DeviceBannedDialog";

    static engine::GameObject* BuildInternetRequired(engine::Transform* parent);
    static engine::GameObject* BuildDeviceBanned(engine::Transform* parent);
    // The dark layer behind a shown notice, off until one shows.
    static engine::GameObject* BuildBlackBackground(engine::Transform* parent, float viewHeight);
    static void Register(engine::Engine& engine);
};

}  // namespace game
