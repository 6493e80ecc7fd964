#pragma once

#include <exception>
#include <string>

namespace engine {
class Engine;
}

namespace game {

// Routes the engine's errors (a failing callback, routine or system) to the log and the crash
// reporter. The engine has already dropped the failing routine; everything else goes on.
class EngineErrorReporter {
public:
    // Makes this the engine's error handler.
    static void Install(engine::Engine& engine);
    // One error: an "Exception" line "[ Critical ] Engine > <where> failed: <what>", and a crash record
    // named "Engine" with where as the reason and what as the trace.
    static void Report(const std::string& where, std::exception_ptr error);
    // The message of an exception (engine::ExceptionText).
    static std::string Describe(std::exception_ptr error);
};

}  // namespace game
