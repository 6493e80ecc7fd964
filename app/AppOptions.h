#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asks of a run.
struct AppOptions {
    bool headless = false;
    std::optional<long long> frames;  // stop after this many frames
    std::string dataDir;              // empty: the platform's data folder
    std::string assetsDir;            // empty: found next to the executable
    std::string screenshot;           // PNG written after the last frame
    std::optional<int> level;         // open this level straight on the board (development path)
    std::string scene;                // a developer scene by name ("example"); empty: the game
    bool help = false;

    // Parses argv; on a bad argument returns nothing and puts the reason in error.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
