#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Renderer.h"

namespace shell_tests {

// Keeps a headless frame as a PNG when SCREENSHOT_DIR names a folder, so a person can look at it.
inline void KeepShot(const engine::Renderer& renderer, const std::string& name) {
    const char* dir = std::getenv("SCREENSHOT_DIR");
    if (!dir || !*dir) {
        return;
    }
    std::filesystem::create_directories(dir);
    renderer.SavePng((std::filesystem::path(dir) / (name + ".png")).string());
}

}  // namespace shell_tests
