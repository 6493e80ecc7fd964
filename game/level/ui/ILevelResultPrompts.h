#pragma once

#include <functional>

namespace game {

// What the play page asks the home screen after a level result. The home screen's automatic chain
// implements it and registers itself while it lives; the play page sits below it and cannot name it.
class ILevelResultPrompts {
public:
    using Action = std::function<void()>;

    virtual ~ILevelResultPrompts() = default;

    // May show the rate prompt for a first clear of `level`; true when it did, and `cancel` then runs
    // when the prompt closes.
    virtual bool AutoRate(int level, Action cancel) = 0;

    static ILevelResultPrompts* Current() { return current_; }
    static void Register(ILevelResultPrompts* prompts) { current_ = prompts; }
    static void Unregister(ILevelResultPrompts* prompts) {
        if (current_ == prompts)
            current_ = nullptr;
    }

private:
    static inline ILevelResultPrompts* current_ = nullptr;
};

}  // namespace game
