#include "game/services/SessionDataHelper.h"

#include "game/services/HelperLocator.h"
#include "game/services/events/NotificationCenter.h"

namespace game {

void SessionDataHelper::Init() {
    if (_isInitialized) {
        return;
    }
    _isInitialized = true;
    loginSubscription_ = HelperLocator::GetNotificationCenter().OnSornLoginFinished.Subscribe(
        [this](bool success) { SornLoginFinished(success); });
}

SessionDataHelper::~SessionDataHelper() {
    // The locator's hub outlives the locator's run flags (it is made first and released last).
    if (_isInitialized) {
        HelperLocator::GetNotificationCenter().OnSornLoginFinished.Unsubscribe(loginSubscription_);
    }
}

void SessionDataHelper::SornLoginFinished(bool isSuccess) {
    if (isSuccess && ForceSendTicket) {
        ForceSendTicket = false;
    }
}

}  // namespace game
