/*
 * Stands in for a crash reporter by writing reports to the log and keeping their values in a map.
 * Keys and user ids go into the map silently, log lines go to the log alone, and custom events and
 * exceptions go to both. No method depends on Init having been called, and nothing is queued or
 * delayed.
 */
#include "game/services/LoggingCrashReportHelper.h"

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

bool LoggingCrashReportHelper::CheckOperatingSystemFilter(OperatingSystemFilter filter) {
    // Values below 2 pass, the same rule as in CrashReportHelper.
    return static_cast<int>(filter) < 2;
}

void LoggingCrashReportHelper::Init() {
    _isInitialized = true;
}

void LoggingCrashReportHelper::SetKeyValue(const std::string& key, const std::string& value,
                                           OperatingSystemFilter filter) {
    if (CheckOperatingSystemFilter(filter)) {
        // Stores the value at full length and replaces an earlier one under the same key.
        _crashMap[key] = value;
    }
}

void LoggingCrashReportHelper::SetUserIdentifier(const std::string& identifier,
                                                 OperatingSystemFilter filter) {
    if (CheckOperatingSystemFilter(filter)) {
        SetKeyValue("user_id", identifier, OperatingSystemFilter::All);
    }
}

void LoggingCrashReportHelper::Log(const std::string& message, OperatingSystemFilter filter) {
    if (CheckOperatingSystemFilter(filter)) {
        LogManager::Debug(LogTags::PLUGINS, "Crashlytics_Log: {0}", message);
    }
}

void LoggingCrashReportHelper::SendCustomEvent(const std::string& eventName,
                                               const CrashAttributes& customAttributes) {
    // Flattens the attributes into one line: a=1 and b=2 become {"a": "1","b": "2"}, and an empty
    // list gives {}. The comma is written before every pair except the first.
    std::string flat = "{";
    for (std::size_t i = 0; i < customAttributes.size(); ++i) {
        flat += (i ? "," : "") +
                ("\"" + customAttributes[i].first + "\": \"" + customAttributes[i].second + "\"");
    }
    flat += "}";
    _crashMap[eventName] = flat;
    LogManager::Debug(LogTags::PLUGINS, "Crashlytics_SendCustomEvent: {0} {1}", eventName, flat);
}

void LoggingCrashReportHelper::RecordCustomException(const std::string& name, const std::string& reason,
                                                     const std::string& stackTrace) {
    // Keyed by reason, so the map keeps the last stack trace for a reason while the log shows
    // every report.
    _crashMap[reason] = stackTrace;
    LogManager::Error(LogTags::PLUGINS, "Crashlytics_Exception_{0} > {1}: {2}", name, reason, stackTrace);
}

}  // namespace game
