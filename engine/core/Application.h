#pragma once

#include "engine/core/Event.h"
#include "engine/core/FrameSystem.h"

namespace engine {

class Engine;

// The device settings a game asks of its host: how long the screen may stay on without input, the
// frame rate, vertical sync and the quality level, and the low-memory warning. The engine only keeps
// them; the host (the window loop) applies them. One per engine: Application::Get().
class Application final : public FrameSystem {
public:
    // Sleep time-outs: the screen never dims, or the device's own setting decides.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    explicit Application(Engine&) {}

    static Application& Get();

    int sleepTimeout = SystemSetting;
    // Frames a second the host aims for; -1 lets it run as fast as it can.
    int targetFrameRate = -1;
    // 0: present at once; 1 or more: wait for that many vertical blanks.
    int vSyncCount = 1;
    int qualityLevel() const { return qualityLevel_; }
    void SetQualityLevel(int level, bool applyExpensiveChanges);
    bool lastQualityChangeExpensive() const { return expensiveChange_; }

    // Raised by the host when the system reports memory running low.
    Event<> lowMemory;

private:
    int qualityLevel_ = 0;
    bool expensiveChange_ = false;
};

}  // namespace engine
