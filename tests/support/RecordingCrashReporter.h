/*
 * Lets a test see which exceptions the game code reported through game::CrashReports, by reading
 * `exceptions` afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "game/framework/crash/CrashReports.h"
#include "game/framework/crash/ICrashReportHelper.h"

namespace testing_support {

// Binds itself as the crash reporter for its lifetime and keeps the names of the recorded exceptions.
class RecordingCrashReporter final : public game::ICrashReportHelper {
public:
    // The bound function captures `this`, so the destructor has to unbind it. It binds null rather
    // than an earlier reporter, so two of these should not overlap.
    RecordingCrashReporter() {
        game::CrashReports::Bind([this] { return this; });
    }
    ~RecordingCrashReporter() override { game::CrashReports::Bind(nullptr); }

    void Init() override {}
    void SetKeyValue(const std::string&, const std::string&, game::OperatingSystemFilter) override {}
    void SetUserIdentifier(const std::string&, game::OperatingSystemFilter) override {}
    void Log(const std::string&, game::OperatingSystemFilter) override {}
    void SendCustomEvent(const std::string&, const game::CrashAttributes&) override {}
    // Keeps the name only, in order and with repeats, so tests can compare the whole list.
    void RecordCustomException(const std::string& name, const std::string&, const std::string&) override {
        exceptions.push_back(name);
    }

    std::vector<std::string> exceptions;
};

}  // namespace testing_support
