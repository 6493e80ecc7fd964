#pragma once

#include <functional>
#include <string>

#include "game/framework/crash/ICrashReportHelper.h"

namespace game {

// How the framework reaches the crash reporter of the service layer above it: the app binds the
// service locator's getter at start-up. Main thread only, like the reporter.
class CrashReports {
public:
    using Provider = std::function<ICrashReportHelper*()>;

    static void Bind(Provider provider);
    // The bound reporter, or null when none is bound.
    static ICrashReportHelper* Get();
    // Records through the bound reporter; does nothing when none is bound. Never throws.
    static void Record(const std::string& name, const std::string& reason, const std::string& stackTrace);
};

}  // namespace game
