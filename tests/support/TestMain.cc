// The main of every test executable: the environment every test runs in, then GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>

#ifndef PROJECT_ROOT_DIR
#error "PROJECT_ROOT_DIR must be defined by the build"
#endif

int main(int argc, char** argv) {
    // Defaults only: a caller's own setting wins.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("PROJECT_ROOT", PROJECT_ROOT_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
