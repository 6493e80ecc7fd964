#pragma once

#include <filesystem>
#include <memory>

#include "engine/android/DesktopPluginScript.h"
#include "engine/android/VellPlugin.h"

namespace game {

// The desktop stand-in of the native plug-in as the development settings script it: by default
// videos are ready and watched and purchases succeed after a short wait, so every video and store
// button can be played through.
class DesktopPluginSettings {
public:
    // Unset or unreadable values keep the script's defaults (a bad one is logged).
    static engine::DesktopPluginScript ReadScript();
    static std::unique_ptr<engine::VellPlugin> MakePlugin(const std::filesystem::path& dataFolder);
};

}  // namespace game
