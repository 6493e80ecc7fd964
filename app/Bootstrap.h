#pragma once

#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "engine/io/DataFolderLock.h"

namespace engine {
class Engine;
}

// What a run sets up before its first frame and takes down after its last: the data folder, the
// build settings, logging, stored preferences, the resource folder, engine error routing and the
// services' bindings.
class Bootstrap {
public:
    // False (with the reason in error) when the data folder cannot be made, or another run holds it: the
    // folder stays locked to this run until Stop.
    bool Start(const AppOptions& options, engine::Engine& engine, std::string& error);
    void Stop();
    // The data folder's name without --data-dir: a developer build's own, else the player's.
    static std::string DefaultFolderName();

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    const std::filesystem::path& assetsFolder() const { return assetsFolder_; }

private:
    std::filesystem::path dataFolder_;
    std::filesystem::path assetsFolder_;
    engine::DataFolderLock folderLock_;
    bool started_ = false;
};
