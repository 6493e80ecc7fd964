// The local stand-in backend: devbackend --assets DIR [--port N] [--db FILE] [--port-file FILE]
//                   [--store-screens builtin|disabled|empty|absent|metadata0]
// Listens on 127.0.0.1 only; the signing key comes from the assets' Config/settings.json (or the
// environment variable KORVANE_BACKENDSIGNINGKEY).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "tools/devbackend/core/DevBackend.h"

namespace {

// Written by the signal handler and polled by the loop in main; volatile sig_atomic_t is a type
// that a handler may portably write.
volatile std::sig_atomic_t stopRequested = 0;

// Only sets the flag, since printing, locking or joining threads is not allowed in a signal
// handler; main does the actual stopping.
void OnSignal(int) {
    stopRequested = 1;
}

// The environment variable wins, and the settings file is then not read at all.
std::string SigningKey(const std::string& assets) {
    if (const char* env = std::getenv("KORVANE_BACKENDSIGNINGKEY")) {
        return env;
    }
    std::ifstream in(assets + "/Config/settings.json");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a missing or malformed file yields a discarded value, which is
    // no object and so ends as an empty key.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    return json.is_object() ? json.value("backendSigningKey", "") : "";
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = "assets";
    std::string portFile;
    int port = 0;
    std::optional<devbackend::StoreScreens> storeScreens;
    devbackend::DevBackend::Options options;
    // Options come in pairs of flag and value; the bound keeps argv[i + 1] valid. With argc 5, i
    // takes 1 and 3.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--assets") {
            assets = value;
        } else if (flag == "--port") {
            port = std::atoi(value.c_str());
        } else if (flag == "--db") {
            options.database = value;
        } else if (flag == "--port-file") {
            portFile = value;
        } else if (flag == "--store-screens") {
            storeScreens = devbackend::StorePackages::FromName(value);
            if (!storeScreens) {
                std::cerr
                    << "devbackend: --store-screens takes builtin, disabled, empty, absent or metadata0\n";
                return 2;
            }
        } else {
            std::cerr << "devbackend: unknown option " << flag << "\n";
            return 2;
        }
    }
    // Read after the loop, because --assets may stand anywhere among the options.
    options.signingKey = SigningKey(assets);
    if (options.signingKey.empty()) {
        std::cerr << "devbackend: no signing key in " << assets << "/Config/settings.json\n";
        return 2;
    }
    options.badWordsFile = assets + "/Config/bad_words.json";
    options.tablesFolder = assets;
    try {
        devbackend::DevBackend backend(options);
        // Set before Start, so that even the first request gets the chosen screens.
        if (storeScreens) {
            backend.SetStoreScreens(*storeScreens);
        }
        // With port 0 the system picks the port, so the port file below gets bound, not port.
        const int bound = backend.Start(port);
        if (bound < 0) {
            std::cerr << "devbackend: cannot listen on 127.0.0.1:" << port << "\n";
            return 1;
        }
        // endl flushes, so a process reading this through a pipe sees the line before the wait
        // begins.
        std::cout << "devbackend: listening on " << backend.Url() << std::endl;
        if (!portFile.empty()) {
            // Written whole, then renamed: a reader never sees half a number.
            const std::string partial = portFile + ".partial";
            // The temporary stream closes at the end of this statement, so the number is on file
            // before the rename.
            std::ofstream(partial) << bound << "\n";
            std::rename(partial.c_str(), portFile.c_str());
        }
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        // Requests are served on the backend's own thread; this one only waits and notices a
        // signal within about 100 ms.
        while (!stopRequested) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        backend.Stop();
    } catch (const std::exception& e) {
        // Exit code 1 stands for a failure while starting or running, 2 for bad options or no
        // signing key.
        std::cerr << "devbackend: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
