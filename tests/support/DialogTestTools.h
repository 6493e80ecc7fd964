#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "game/shell/dialogs/DialogManager.h"

// What the dialog fixtures share: the dialog on screen, a press on a button, a kept screenshot.
namespace testing_support {

// The dialog on screen now, as T (null when another kind or none).
template <typename T>
T* ActiveDialog(game::DialogManager* manager) {
    return manager ? dynamic_cast<T*>(manager->ActiveDialog()) : nullptr;
}

// Presses the button at `path` under `root` (root's own with an empty path); fails the test when the
// object or its button is missing.
inline void PressButton(engine::Transform* root, const std::string& path) {
    ASSERT_NE(root, nullptr);
    engine::Transform* t = path.empty() ? root : root->Find(path);
    ASSERT_NE(t, nullptr) << path;
    auto* button = t->gameObject()->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->onClick.Invoke();
}

// Keeps a headless frame as a PNG when SCREENSHOT_DIR names a folder, so a person can look at it.
inline void KeepShot(const engine::Renderer& renderer, const std::string& name) {
    const char* dir = std::getenv("SCREENSHOT_DIR");
    if (!dir || !*dir) {
        return;
    }
    std::filesystem::create_directories(dir);
    renderer.SavePng((std::filesystem::path(dir) / (name + ".png")).string());
}

}  // namespace testing_support
