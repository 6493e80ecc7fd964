#pragma once

#include <string>
#include <vector>

#include "game/framework/Constants.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "tests/framework/log/LogTestSupport.h"
#include "tests/support/TempDir.h"

namespace services_test {

// A data folder of its own for the log and the stored preferences of one test.
class ServicesFixture {
public:
    ServicesFixture() {
        game::LogManager::Shutdown();
        game::LogManager::SetDataFolder(dir.path());
        game::StoredPrefs::Open(dir.path());
        game::Constants::SetPersistentDataPath(dir.path().string());
    }
    ~ServicesFixture() {
        game::StoredPrefs::Close();
        game::LogManager::Shutdown();
    }
    // The text of every line logged after the banner.
    std::vector<std::string> LoggedTexts() {
        game::LogManager::Flush();
        std::vector<std::string> out;
        const auto lines = log_test::ReadLines(dir / "VellTools.log");
        for (std::size_t i = 5; i < lines.size(); ++i) {
            out.push_back(log_test::Split(lines[i]).text);
        }
        return out;
    }

    testing_support::TempDir dir;
    log_test::ConsoleCapture console;
};

}  // namespace services_test
