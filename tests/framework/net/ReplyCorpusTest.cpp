#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/framework/net/fuzz/ReplyFuzzCheck.h"

namespace {

namespace fs = std::filesystem;

fs::path Corpus() {
    const char* root = std::getenv("PROJECT_ROOT");
    return fs::path(root ? root : ".") / "tests" / "framework" / "net" / "fuzz" / "corpus";
}

// The fuzz target's seeds, replayed: every promise of the parser holds for each, "good_" files are read
// as replies and "bad_" files are refused.
TEST(ReplyCorpusTest, EverySeedKeepsTheParsersPromises) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(Corpus())) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        EXPECT_EQ(reply_fuzz::CheckReply(text.str()), "");
        auto list = std::make_shared<game::CommandList>();
        game::CommandReplies replies(list, text.str(), false);
        const bool good = name.rfind("good_", 0) == 0;
        EXPECT_EQ(replies.IsReady(), good ? game::CommandReplies::kReady : game::CommandReplies::kUnreadable);
        ++files;
    }
    EXPECT_GT(files, 20);
}

}  // namespace
