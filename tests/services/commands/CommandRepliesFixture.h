#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/framework/Constants.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/net/CommandList.h"
#include "game/framework/net/CommandReplies.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/HelperLocator.h"
#include "game/services/ServiceBindings.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/SaveFileServices.h"
#include "tests/support/TempDir.h"

namespace commands_test {

// The services over a data folder of their own; a command's reply is fed in as the backend's text.
class CommandRepliesFixture : public ::testing::Test {
protected:
    void SetUp() override { testing_support::StartSaveFileServices(dir.path()); }
    void TearDown() override { testing_support::StopSaveFileServices(); }

    // Sends nothing: prepares the batch as the caller would, then applies `result` as the reply of its
    // first command.
    static void Apply(const std::shared_ptr<game::CommandList>& list, const std::string& result,
                      bool success = true) {
        list->Prepare();
        const std::string text = std::string(R"([{"success":)") + (success ? "true" : "false") +
                                 R"(,"id":0,"result":)" + result + "}]";
        game::CommandReplies replies(list, text, false);
        ASSERT_EQ(replies.IsReady(), game::CommandReplies::kReady) << text;
        replies.ConsumeReplies();
    }
    template <class T, class... Args>
    static std::shared_ptr<game::CommandList> One(Args&&... args) {
        auto list = std::make_shared<game::CommandList>();
        list->Emplace<T>(std::forward<Args>(args)...);
        return list;
    }

    testing_support::TempDir dir;
    testing_support::FrameStepper frames;
};

}  // namespace commands_test
