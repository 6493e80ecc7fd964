#pragma once

#include <filesystem>
#include <string_view>

#include "engine/io/IoResult.h"

namespace engine {

// The persistent data folder of the application: where preferences, saves and logs live.
class DataFolder {
public:
    // While this variable is set (test programs set it), DefaultPath ends the process with a message
    // instead of answering: a test that reaches the player's own folder is stopped before it reads or
    // writes there.
    static constexpr const char* kForbidDefaultVariable = "KORVANE_FORBID_DEFAULT_DATA_FOLDER";

    // $XDG_DATA_HOME/<app> when that is an absolute path, else ~/.local/share/<app>.
    static std::filesystem::path DefaultPath(std::string_view appName);
    // `overridePath` (e.g. from --data-dir) wins when it is not empty.
    static DataFolder Resolve(std::string_view appName, const std::filesystem::path& overridePath = {});

    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path PathOf(std::string_view relative) const { return root_ / relative; }
    // Creates the folder (and parents) if missing; new folders are private to the user.
    io::IoResult Create() const;
    // Whether a file can be written in the folder (a small file is written and removed).
    io::IoResult CheckWritable() const;
    // Removes what atomic writes left in the folder when an earlier run was killed in the middle of
    // one; returns how many. Only at start-up, before anything writes there.
    int RemoveStaleTemporaryFiles() const;

private:
    std::filesystem::path root_;
};

}  // namespace engine
