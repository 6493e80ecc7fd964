// The main of every test executable: the environment every test runs in, then GoogleTest.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/core/StaticReset.h"
#include "tests/support/DataHomeGuard.h"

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

// A test that wrote into the program's data home used the default data folder: it fails here, before
// the printer reports its end.
class FailOnDataHomeLeftovers : public ::testing::EmptyTestEventListener {
public:
    explicit FailOnDataHomeLeftovers(const testing_support::DataHomeGuard& home) : home_(home) {}
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (const std::string left = home_.TakeLeftovers(); !left.empty()) {
            ADD_FAILURE() << "the test used the default data folder, not one of its own; it left:" << left;
        }
    }

private:
    const testing_support::DataHomeGuard& home_;
};

}  // namespace

int main(int argc, char** argv) {
    // Defaults only: a caller's own setting wins.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("PROJECT_ROOT", PROJECT_ROOT_DIR, 0);
    // Always: no test reaches the user's own data folder or preferences, whatever the caller set.
    const testing_support::DataHomeGuard home;
    ::testing::InitGoogleTest(&argc, argv);
    // Before the printer, so a failed reset is reported with the test it precedes.
    auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
    auto* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new ResetBeforeEachTest);
    if (printer) {
        listeners.Append(printer);
    }
    // After the printer: the end of a test reaches the listeners in reverse order.
    listeners.Append(new FailOnDataHomeLeftovers(home));
    const int result = RUN_ALL_TESTS();
    // Workers of the last test stop before static destruction begins.
    try {
        engine::StaticReset::ResetAll();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // What the last test's workers wrote after it ended.
    if (const std::string left = home.TakeLeftovers(); !left.empty()) {
        std::fprintf(stderr, "a test used the default data folder, not one of its own; it left:%s\n",
                     left.c_str());
        return 1;
    }
    return result;
}
