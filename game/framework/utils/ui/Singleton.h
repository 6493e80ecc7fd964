#pragma once

#include <memory>
#include <typeinfo>

#include "engine/core/StaticReset.h"
#include "game/framework/utils/ResetLayer.h"

namespace game::ui {

// A plain object made once, on first use, with T's parameterless constructor; it lives for the rest of
// the process (or until the process-wide reset). Main thread only.
template <typename T>
class Singleton {
public:
    static T& Instance() {
        if (!instance) {
            // Forgotten by the process-wide reset, like every other service.
            static const bool registered = engine::StaticReset::Register(
                ResetLayer::Framework, typeid(T).name(), [] { instance.reset(); });
            (void)registered;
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
