#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/framework/datastore/DataService.h"
#include "game/framework/datastore/FirstSaveGate.h"
#include "game/framework/settings/BuildSettings.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/RecordingCrashReporter.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// Sets or clears the file system's immutable flag; false where the file system or the user cannot.
inline bool SetImmutable(const std::filesystem::path& file, bool on) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

// Holds the stores' write lock on a thread of its own from construction until Release, so that a write
// handed to a worker stays under way meanwhile.
class WriteLockHolder {
public:
    WriteLockHolder()
        : thread_([this] {
              std::lock_guard lock(game::DataService::GetWriteLock());
              locked_ = true;
              while (!release_) {
                  std::this_thread::yield();
              }
          }) {
        while (!locked_) {
            std::this_thread::yield();
        }
    }
    ~WriteLockHolder() { Join(); }
    // Lets the waiting write go on; the lock is given up soon after, on the holder's thread.
    void Release() { release_ = true; }
    void Join() {
        Release();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

private:
    std::atomic<bool> locked_{false};
    std::atomic<bool> release_{false};
    std::thread thread_;
};

// A data folder, a manual-clock engine and the first-save gate under the test's control.
class StoreFixture {
public:
    StoreFixture() {
        game::FirstSaveGate::Bind([this] { return gateOpen; });
        game::DataService::StartNewRun();
        game::BuildSettings::Set(game::BuildSettings::kLegacyStorePassphrase, "test-legacy-store-phrase");
    }
    ~StoreFixture() { game::FirstSaveGate::Bind(nullptr); }

    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir.path() / name); }
    void WriteRaw(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(dir.path() / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> ReadRaw(const std::string& name) const {
        std::ifstream in(dir.path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Files set aside for `why` next to `name`.
    std::vector<std::string> SetAside(const std::string& name, const std::string& why) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string file = entry.path().filename().string();
            if (file.rfind(name + "." + why + "-", 0) == 0) {
                found.push_back(file);
            }
        }
        return found;
    }

    bool gateOpen = false;
    TempDir dir;
    RecordingCrashReporter crashes;
    FrameStepper frames;
};

}  // namespace testing_support
