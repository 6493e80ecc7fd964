#pragma once

#include <functional>
#include <string>

namespace engine {

// What happened when stored data was read; `message` says why it is not ok.
struct PrefsStatus {
    bool ok = true;
    std::string message;

    explicit operator bool() const { return ok; }
};

// Receives warnings the caller should log (the engine has no logger of its own).
using PrefsWarningSink = std::function<void(const std::string&)>;

}  // namespace engine
