#pragma once

#include <functional>
#include <string>

namespace game {

// Lowers the rendering resolution once, at the very start, so that large phones do not draw more
// pixels than the game needs, and waits at most 2 s for the change to show.
class ResolutionScaler {
public:
    using Completion = std::function<void(const std::string& reason, float milliseconds)>;

    static constexpr const char* kTimeoutPreference = "resolution_timeout";
    static constexpr float kTimeoutSeconds = 2.f;

    // Calls onComplete exactly once: "Resolution Not Changed" with 0, "Resolution Changed" with the
    // measured wait, or "Resolution Timeout" with 2000.
    static void SetResolution(Completion onComplete);

    // The size asked for a screen of width x height; change is false when it stays as it is.
    struct Size {
        int width = 0;
        int height = 0;
        bool change = false;
    };
    static Size TargetSize(int width, int height);

    static inline int _newWidth = 0;
    // Set by whichever wait finishes first; never reset, so the other reports nothing.
    static inline bool _resolutionJobComplete = false;
};

}  // namespace game
