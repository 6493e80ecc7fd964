#pragma once

#include <string>
#include <vector>

#include "game/level/ui/ILevelMetaDialogs.h"

namespace testing_support {

// Stands in for the meta game's dialogs from Bind() until it goes: records each opener asked for, in
// order, and runs the after-close action at once, as a dialog closed straight away would. Bind it after
// the scene is built, so it takes the place of the dialog layer's own binding.
class RecordingMetaDialogs final : public game::ILevelMetaDialogs {
public:
    RecordingMetaDialogs() = default;
    void Bind() { Register(this); }
    ~RecordingMetaDialogs() override { Unregister(this); }
    RecordingMetaDialogs(const RecordingMetaDialogs&) = delete;
    RecordingMetaDialogs& operator=(const RecordingMetaDialogs&) = delete;

    void ShowShopDialog(Action afterClose) override { Record("shop", afterClose); }
    void ShowBallDialog(Action afterClose) override { Record("ball", afterClose); }
    void ShowPassDialog() override { Record("pass", nullptr); }
    void ShowWinningStreakDialog() override { Record("streak", nullptr); }
    void ShowBeginnerGiftDialog() override { Record("beginner-gift", nullptr); }
    void ShowHelpDialog(Action cancel) override { Record("help", cancel); }

    std::vector<std::string> opened;

private:
    void Record(const char* name, const Action& after) {
        opened.emplace_back(name);
        if (after) {
            after();
        }
    }
};

}  // namespace testing_support
