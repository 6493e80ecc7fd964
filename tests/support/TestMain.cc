// The main of every test executable: the environment every test runs in, then GoogleTest.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/core/StaticReset.h"

#ifndef PROJECT_ROOT_DIR
#error "PROJECT_ROOT_DIR must be defined by the build"
#endif

namespace {

void ResetProcessState() {
    try {
        engine::StaticReset::ResetAll();
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
}

// Every test starts from the services, bindings and caches of a fresh process, so none depends on
// the order the tests run in.
class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetProcessState(); }
};

}  // namespace

int main(int argc, char** argv) {
    // Defaults only: a caller's own setting wins.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("PROJECT_ROOT", PROJECT_ROOT_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    // Before the printer, so a failed reset is reported with the test it precedes.
    auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
    auto* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new ResetBeforeEachTest);
    if (printer) {
        listeners.Append(printer);
    }
    const int result = RUN_ALL_TESTS();
    // Workers of the last test stop before static destruction begins.
    try {
        engine::StaticReset::ResetAll();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return result;
}
