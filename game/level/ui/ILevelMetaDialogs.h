#pragma once

#include <functional>

namespace game {

// The meta game's dialogs that level play opens (shop, ball skins, pass, win streak, beginner gift,
// help). They live above level play, so it asks through this interface; the meta game binds its
// implementation with the main scene. Unbound, every opener logs a warning and opens nothing.
class ILevelMetaDialogs {
public:
    using Action = std::function<void()>;

    virtual ~ILevelMetaDialogs() = default;

    virtual void ShowShopDialog(Action afterClose) = 0;
    virtual void ShowBallDialog(Action afterClose) = 0;
    virtual void ShowPassDialog() = 0;
    virtual void ShowWinningStreakDialog() = 0;
    virtual void ShowBeginnerGiftDialog() = 0;
    virtual void ShowHelpDialog(Action cancel) = 0;

    // The bound implementation, or the logging stand-in when none is bound.
    static ILevelMetaDialogs& Get();
    static void Register(ILevelMetaDialogs* dialogs) { current_ = dialogs; }
    static void Unregister(ILevelMetaDialogs* dialogs) {
        if (current_ == dialogs)
            current_ = nullptr;
    }

private:
    static inline ILevelMetaDialogs* current_ = nullptr;
};

}  // namespace game
