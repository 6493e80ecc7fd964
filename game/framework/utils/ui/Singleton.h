#pragma once

#include <memory>

namespace game::ui {

// A plain object made once, on first use, with T's parameterless constructor; it lives for the rest of
// the process. Main thread only.
template <typename T>
class Singleton {
public:
    static T& Instance() {
        if (!instance) {
            instance = std::make_unique<T>();
        }
        return *instance;
    }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> instance;
};

}  // namespace game::ui
