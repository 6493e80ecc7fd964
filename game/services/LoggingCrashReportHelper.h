#pragma once

#include <map>
#include <string>

#include "game/framework/crash/ICrashReportHelper.h"

namespace game {

// The crash reporter until the one that talks to the native plug-in exists: it keeps the key table
// and logs each report under the plug-in tag, so every caught failure is visible in the log.
class LoggingCrashReportHelper final : public ICrashReportHelper {
public:
    void Init() override;
    void SetKeyValue(const std::string& key, const std::string& value, OperatingSystemFilter filter) override;
    void SetUserIdentifier(const std::string& identifier, OperatingSystemFilter filter) override;
    void Log(const std::string& message, OperatingSystemFilter filter) override;
    void SendCustomEvent(const std::string& eventName, const CrashAttributes& customAttributes) override;
    void RecordCustomException(const std::string& name, const std::string& reason,
                               const std::string& stackTrace) override;

    const std::map<std::string, std::string>& Keys() const { return _crashMap; }

private:
    static bool CheckOperatingSystemFilter(OperatingSystemFilter filter);

    bool _isInitialized = false;
    std::map<std::string, std::string> _crashMap;
};

}  // namespace game
