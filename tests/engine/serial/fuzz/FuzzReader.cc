// libFuzzer target for the MS-NRBF reader. Built only by clang (see CMakeLists.txt here); seed it with
// the committed corpus:  engine_serial_fuzz tests/engine/serial/fuzz/corpus
#include <cstdio>
#include <cstdlib>

#include "StreamCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const serial_test::GameTypes types;
    auto verdict = serial_test::CheckStream(types, {data, size});
    if (!verdict.broken.empty()) {
        std::fprintf(stderr, "%s\n", verdict.broken.c_str());
        std::abort();
    }
    return 0;
}
