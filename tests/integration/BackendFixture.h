#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "game/framework/Constants.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/net/BackendCaller.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/framework/settings/BuildSettings.h"
#include "game/framework/tasks/TaskManager.h"
#include "game/services/HelperLocator.h"
#include "game/services/ServiceBindings.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/events/NotificationCenter.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TempDir.h"
#include "tools/devbackend/core/DevBackend.h"

namespace integration {

constexpr const char* kSigningKey = "test-sign-key1";

// The services over a data folder of their own, an engine on the manual clock, and a stand-in backend
// on a free loopback port. Each test runs in its own process under CTest, so the services start fresh.
class BackendFixture : public ::testing::Test {
protected:
    BackendFixture() : backend_(Options()) {}

    static devbackend::DevBackend::Options Options() {
        devbackend::DevBackend::Options o;
        o.signingKey = kSigningKey;
        const std::string root = std::getenv("PROJECT_ROOT") ? std::getenv("PROJECT_ROOT") : ".";
        o.badWordsFile = root + "/assets/Config/bad_words.json";
        o.tablesFolder = root + "/assets";
        return o;
    }

    void SetUp() override {
        ASSERT_GT(backend_.Start(), 0);
        game::LogManager::Shutdown();
        game::LogManager::SetDataFolder(dir_.path());
        game::StoredPrefs::Open(dir_.path());
        game::Constants::SetPersistentDataPath(dir_.path().string());
        game::BuildSettings::Set(game::BackendCaller::kHostSetting, backend_.Url());
        game::BuildSettings::Set(game::BackendCaller::kSigningKeySetting, kSigningKey);
        game::BuildSettings::Set(game::BackendCaller::kTimeoutSetting, "5");
        game::DataService::StartNewRun();
        game::ServiceBindings::Install();
        game::ServiceBindings::BindSaveFileUsers();
        game::TaskManager::Prepare();
        loginEvents_ = 0;
        game::HelperLocator::GetNotificationCenter().OnSornLoginFinished.Subscribe([this](bool success) {
            ++loginEvents_;
            lastLogin_ = success;
        });
        game::HelperLocator::UserAccountHelper().Init();
    }

    void TearDown() override {
        game::ServiceBindings::Uninstall();
        game::StoredPrefs::Close();
        game::LogManager::Shutdown();
        backend_.Stop();
    }

    // Steps frames, letting the sockets move between them, until done() or the frame budget ends.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            game::BackendCaller::Client().WaitForActivity(5);
            frames_.Step();
        }
        return done();
    }

    // The first start: register and wait for the login to finish.
    void Register() {
        game::HelperLocator::UserAccountHelper().SornLogin(false, false);
        ASSERT_TRUE(StepUntil([this] { return loginEvents_ > 0; }));
        ASSERT_TRUE(game::HelperLocator::UserAccountHelper().IsSornLoggedIn());
    }

    testing_support::TempDir dir_;
    testing_support::FrameStepper frames_;
    devbackend::DevBackend backend_;
    int loginEvents_ = 0;
    bool lastLogin_ = false;
};

}  // namespace integration
