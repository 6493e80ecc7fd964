#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/io/DataFolder.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// Keeps a test program away from the user's real data folder and preferences. The look-up of the
// default data folder ends the program with a message (a test must give the game a folder of its own),
// and HOME and XDG_DATA_HOME point into a fresh folder of the program's own, made before any test runs
// and removed at the end, for whatever finds the folder by itself. What a test writes there anyway the
// test main asks for after every test (and fails that test with the list).
class DataHomeGuard {
public:
    DataHomeGuard() {
        std::filesystem::create_directories(root_ / "home");
        std::filesystem::create_directories(DataHome());
        setenv("HOME", (root_ / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
        setenv(engine::DataFolder::kForbidDefaultVariable, "1", 1);
    }

    // What a test left in the data home, one path a line; the folder is emptied for the next test.
    std::string TakeLeftovers() const {
        std::string left;
        // HOME's own data folder too: a test that unsets XDG_DATA_HOME falls back to it.
        for (const std::filesystem::path& folder : {DataHome(), root_ / "home/.local/share"}) {
            std::error_code ec;
            for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
                 it.increment(ec)) {
                left += "\n  " + it->path().string();
            }
            for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
                std::error_code removeError;
                std::filesystem::remove_all(entry.path(), removeError);
            }
        }
        return left;
    }

private:
    std::filesystem::path DataHome() const { return root_ / "data"; }

    TempDir root_;
};

}  // namespace testing_support
