#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

// The buttons of a developer screen, each running one operation of its owner on a click.
template <typename Owner>
struct DevButtons {
    struct Action {
        const char* label;
        void (Owner::*run)();
    };

    static std::vector<std::string> Labels(std::span<const Action> actions) {
        std::vector<std::string> labels;
        for (const auto& action : actions) {
            labels.emplace_back(action.label);
        }
        return labels;
    }

    // Runs actions[i] on a click of buttons[i]; false (and logged) when the counts differ.
    static bool Bind(Owner* owner, std::span<const Action> actions,
                     std::span<const engine::Ref<engine::Button>> buttons) {
        if (buttons.size() != actions.size()) {
            LogManager::Error(LogTags::SUPPORT, "DevButtons > {0} buttons for {1} actions", buttons.size(),
                              actions.size());
            return false;
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (!buttons[i]) {
                continue;
            }
            engine::Ref<Owner> self = owner;
            const auto run = actions[i].run;
            buttons[i]->onClick.Subscribe(owner, [self, run] {
                if (self) {
                    (self.get()->*run)();
                }
            });
        }
        return true;
    }
};

}  // namespace game
