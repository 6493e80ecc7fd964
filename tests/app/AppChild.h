#pragma once

// The app's own composition run in a child process, so a test can kill it with SIGKILL at a moment it
// chooses and read back what the run left on disk. The child steps the manual clock as the headless app
// does and waits on the backend's sockets between frames; markers (files) tell the parent how far it got.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "app/AppOptions.h"
#include "app/AppScenes.h"
#include "app/Bootstrap.h"
#include "app/DeveloperTools.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/datastore/Services.h"
#include "game/framework/net/BackendCaller.h"
#include "game/services/HelperLocator.h"
#include "game/services/persistence/DataPersister.h"

namespace app_test {

namespace fs = std::filesystem;

// In the child: the app started as main() starts it, headless, on the given data folder.
class AppRun {
public:
    explicit AppRun(const fs::path& folder, std::optional<int> level = std::nullopt) : engine_(clock_) {
        AppOptions options;
        options.headless = true;
        options.level = level;
        options.dataDir = folder.string();
        options.assetsDir = engine::Resources::DefaultAssetsRoot().string();
        std::string error;
        if (!bootstrap_.Start(options, engine_, error)) {
            Fail("start: " + error, 3);
        }
        engine_.GetSystem<engine::Renderer>().SetScreenSize(405, 720);
        engine_.GetSystem<engine::Input>();
        engine_.GetSystem<engine::EventSystem>();
        DeveloperTools::Install();
        const std::string first = AppScenes::Register(engine_, options, error);
        if (first.empty()) {
            Fail("scenes: " + error, 3);
        }
        engine_.LoadScene(first);
    }

    void Step() {
        game::BackendCaller::Client().WaitForActivity(1);
        clock_.Advance(1.0 / 60.0);
        engine_.StepFrame();
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            Step();
        }
    }
    // Steps until done(), or ends the child with the reason after the given game seconds.
    void RunUntil(const std::function<bool()>& done, double seconds, const std::string& what) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i) {
            Step();
        }
        if (!done()) {
            Fail("timed out: " + what, 4);
        }
    }
    // Steps until both save loops have written what changed (a kill before the first write of a store
    // would lose it, and the test is about what a written store keeps). The writes run on threads of
    // their own, which a loaded machine can hold back for longer than any number of frames take, so
    // the bound is wall time and each frame gives them a moment.
    void RunUntilSaved() {
        const auto saved = [] {
            auto* store = dynamic_cast<game::DataService*>(&game::Services::GetDataService());
            auto* persister = dynamic_cast<game::DataPersister*>(&game::HelperLocator::GetIDataPersister());
            return store && persister && !store->IsSaving() && !store->SaveRequired() &&
                   !persister->IsSaving() && !persister->SaveRequired();
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!saved()) {
            if (std::chrono::steady_clock::now() > deadline) {
                Fail("timed out: the stores saved", 4);
            }
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Tells the parent the run got here, with what it holds in memory, then runs on until killed.
    [[noreturn]] void MarkAndRunOn(const fs::path& marker, const std::string& report) {
        Mark(marker, report);
        for (;;) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The same, but no frame runs again: what the other threads hand the main thread stays unseen.
    [[noreturn]] static void MarkAndFreeze(const fs::path& marker, const std::string& report) {
        Mark(marker, report);
        for (;;) {
            pause();
        }
    }
    [[noreturn]] static void Fail(const std::string& why, int code) {
        std::fprintf(stderr, "child: %s\n", why.c_str());
        std::fflush(stderr);
        _exit(code);
    }
    engine::Engine& engine() { return engine_; }

private:
    static void Mark(const fs::path& marker, const std::string& report) {
        const fs::path partial = marker.string() + ".part";
        std::ofstream(partial) << report;
        fs::rename(partial, marker);
    }

    engine::ManualClock clock_;
    engine::Engine engine_;
    Bootstrap bootstrap_;
};

// In the parent: a forked child and the markers it writes.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<void()>& body) {
        pid_ = fork();
        if (pid_ == 0) {
            body();
            _exit(0);
        }
    }
    ~ChildProcess() { Kill(); }
    bool Started() const { return pid_ > 0; }

    // The marker's text once the child wrote it; nullopt (with the reason) when the child ended or the
    // wait timed out.
    std::optional<std::string> WaitForMarker(const fs::path& marker, int seconds, std::string& why) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (fs::exists(marker)) {
                std::ifstream in(marker);
                return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                why = "the child ended with " + std::to_string(WEXITSTATUS(status));
                pid_ = -1;
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        why = "no marker within " + std::to_string(seconds) + " s";
        return std::nullopt;
    }
    // SIGKILL: no quit handler, no last save.
    void Kill() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
};

}  // namespace app_test
