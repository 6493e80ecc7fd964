// libFuzzer target for the backend reply parser, built only by clang (see CMakeLists.txt here); seed it
// with the committed corpus:  framework_reply_fuzz tests/framework/net/fuzz/corpus
#include <cstdio>
#include <cstdlib>

#include "ReplyFuzzCheck.h"
#include "game/framework/log/LogManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::LogManager::Enabled = false;
    const auto broken = reply_fuzz::CheckReply({reinterpret_cast<const char*>(data), size});
    if (!broken.empty()) {
        std::fprintf(stderr, "%s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
