#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

// Which platforms a report is meant for; a filter of iOS or above is ignored by this build.
enum class OperatingSystemFilter : int {
    All = 0,
    Android = 1,
    iOS = 2,
};

// Custom attributes of an event, in the order given.
using CrashAttributes = std::vector<std::pair<std::string, std::string>>;

// The error and diagnostics reporter every subsystem calls when it catches a failure and goes on.
// Declared here because the framework calls it; the service layer implements it and binds it at
// start-up (CrashReports). No operation throws.
class ICrashReportHelper {
public:
    virtual ~ICrashReportHelper() = default;

    virtual void Init() = 0;
    virtual void SetKeyValue(const std::string& key, const std::string& value,
                             OperatingSystemFilter filter) = 0;
    virtual void SetUserIdentifier(const std::string& identifier, OperatingSystemFilter filter) = 0;
    virtual void Log(const std::string& message, OperatingSystemFilter filter) = 0;
    virtual void SendCustomEvent(const std::string& eventName, const CrashAttributes& customAttributes) = 0;
    virtual void RecordCustomException(const std::string& name, const std::string& reason,
                                       const std::string& stackTrace) = 0;
};

}  // namespace game
