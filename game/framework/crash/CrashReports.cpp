/*
 * Holds one provider callback and asks it for the reporter on each call, so a reporter replaced
 * behind the provider is picked up without binding again. With no reporter at hand, a record turns
 * into an unbound-hook report. A framework-layer reset clears the provider.
 */
#include "game/framework/crash/CrashReports.h"
#include "engine/core/StaticReset.h"
#include "game/framework/utils/ResetLayer.h"
#include "game/framework/utils/UnboundHook.h"

#include <utility>

namespace game {

namespace {
CrashReports::Provider& CurrentProvider() {
    static CrashReports::Provider provider;
    return provider;
}
}  // namespace

void CrashReports::Bind(Provider provider) {
    CurrentProvider() = std::move(provider);
}

ICrashReportHelper* CrashReports::Get() {
    const auto& provider = CurrentProvider();
    // A bound provider may itself return null, which Record treats like no provider.
    return provider ? provider() : nullptr;
}

void CrashReports::Record(const std::string& name, const std::string& reason, const std::string& stackTrace) {
    try {
        if (ICrashReportHelper* reporter = Get()) {
            reporter->RecordCustomException(name, reason, stackTrace);
        } else {
            UnboundHook::Report("CrashReports::Bind");
        }
    } catch (...) {
        // The reporter is the last resort; a failure in it has nowhere else to go.
    }
}

namespace {
const bool registered =
    engine::StaticReset::Register(ResetLayer::Framework, "CrashReports", [] { CrashReports::Bind(nullptr); });
}  // namespace

}  // namespace game
