/*
 * Turns an error caught by the engine into text once and sends it down two paths, the log as a
 * critical line and then the crash reports.
 */
#include "game/framework/log/EngineErrorReporter.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/ExceptionText.h"
#include "engine/text/FormatArg.h"
#include "game/framework/crash/CrashReports.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"

namespace game {

void EngineErrorReporter::Install(engine::Engine& engine) {
    engine.SetErrorHandler([](const std::string& where, std::exception_ptr error) { Report(where, error); });
}

std::string EngineErrorReporter::Describe(std::exception_ptr error) {
    return engine::ExceptionText(error);
}

void EngineErrorReporter::Report(const std::string& where, std::exception_ptr error) {
    const std::string what = Describe(error);
    // The texts go in as arguments rather than into the template, so braces in an exception
    // message are not read as placeholders.
    const engine::FormatArg arguments[] = {where, what};
    std::string message(LogTags::CRITICAL);
    message += " Engine > {0} failed: {1}";
    LogManager::Log(message, arguments, LogLevel::Exception);
    CrashReports::Record("Engine", where, what);
}

}  // namespace game
