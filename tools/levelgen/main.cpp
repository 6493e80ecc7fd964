// Writes the shipped level files: levelgen --out assets/LevelData/Levels
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tools/levelgen/core/LevelGenerator.h"
#include "tools/levelgen/core/LevelWriter.h"

// Reads the output directory from the command line, has every level generated and written there,
// and reports the result. The exit code is 2 for bad usage, 1 when writing fails or an exception
// arrives, and 0 on success.
int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; ++i) {
        // A trailing --out with no value falls through to the usage message; when repeated, the
        // last one wins.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: levelgen --out <dir>\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: levelgen --out <dir>\n");
        return 2;
    }
    try {
        std::string error;
        if (!levelgen::LevelWriter::WriteAll(levelgen::LevelGenerator(), out, error)) {
            std::fprintf(stderr, "levelgen: %s\n", error.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        return 1;
    }
    std::printf("levelgen: wrote %d levels to %s\n", levelgen::LevelGenerator::kLevelCount, out.c_str());
    return 0;
}
