/*
 * Looks up the running engine's Application and stores quality requests, keeping a negative level
 * as 0.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {

Application& Application::Get() {
    return Engine::Get().GetSystem<Application>();
}

void Application::SetQualityLevel(int level, bool applyExpensiveChanges) {
    qualityLevel_ = level < 0 ? 0 : level;
    expensiveChange_ = applyExpensiveChanges;
}

}  // namespace engine
