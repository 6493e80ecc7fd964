#pragma once

#include <functional>

#include "game/framework/net/IBackendAccount.h"
#include "game/framework/utils/UnboundHook.h"

namespace game {

// How the framework reaches the account service: the app binds the locator's getter at start-up.
class BackendAccount {
public:
    using Provider = std::function<IBackendAccount*()>;

    static void Bind(Provider provider) { provider_ = std::move(provider); }
    // The bound account, or null when none is bound (logged once as an error).
    static IBackendAccount* Get() {
        if (!provider_) {
            UnboundHook::Report("BackendAccount::Bind");
            return nullptr;
        }
        return provider_();
    }

private:
    static inline Provider provider_;
};

}  // namespace game
