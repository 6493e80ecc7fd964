/*
 * Decides whether to ask the player for a rating after a won level, and records the answer.
 * Confirm and cancel write to the framework's data store, and ShouldDisplay reads those values
 * back, so an answer affects later prompts. Both answers are also sent as a "RateUs" event when
 * the plug-in bridge exists.
 */
#include "game/services/RateUsLogicHelper.h"

#include <algorithm>

#include "game/framework/datastore/Services.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/framework/net/NetworkHelper.h"
#include "game/framework/sdk/VellGameSDK.h"

namespace game {

namespace {
void SendAnswer(const char* label) {
    if (VellGameSDK* sdk = VellGameSDK::Instance()) {
        sdk->Event("RateUs", label);
    } else {
        LogManager::Warning(LogTags::ANALYTICS, "RateUsLogicHelper > No plug-in bridge; RateUs {0} not sent",
                            label);
    }
}

int CancelCount() {
    const engine::nrbf::Value stored = Services::GetDataService().GetValue(DataStoreKey::RateUsCancelCount);
    // A missing count, or one that is not a 32-bit integer, reads as 0.
    return stored.AsInt32() ? *stored.AsInt32() : 0;
}
}  // namespace

bool RateUsLogicHelper::ShouldDisplay(int wonLevel) {
    if (!NetworkHelper::CanConnect() || !IsLevelForNative(wonLevel)) {
        return false;
    }
    const engine::nrbf::Value confirmed = Services::GetDataService().GetValue(DataStoreKey::RateUsConfirmed);
    // A stored value that is not a boolean counts as not confirmed.
    if (confirmed.AsBoolean() && *confirmed.AsBoolean()) {
        return false;
    }
    return CancelCount() < kMaxCancels;
}

// Tests the level alone, without the connection or earlier answers that ShouldDisplay checks.
bool RateUsLogicHelper::ShouldDisplayForLevel(int level) {
    return IsLevelForNative(level);
}

bool RateUsLogicHelper::IsLevelForNative(int level) {
    // Binary search needs RateLevels in ascending order; a level added out of order could be
    // missed.
    return std::binary_search(RateLevels.begin(), RateLevels.end(), level);
}

void RateUsLogicHelper::RateUsConfirm() {
    IDataService& store = Services::GetDataService();
    store.SetValue(DataStoreKey::RateUsConfirmed, engine::nrbf::Value(true));
    // Saved before the event goes out, so the answer is kept even without a bridge.
    store.Save();
    SendAnswer("1");
}

void RateUsLogicHelper::RateUsCancel() {
    IDataService& store = Services::GetDataService();
    // The first cancel finds no count and stores 1, the next stores 2; prompts stop once the count
    // reaches kMaxCancels.
    store.SetValue(DataStoreKey::RateUsCancelCount, engine::nrbf::Value(std::int32_t{CancelCount() + 1}));
    store.Save();
    SendAnswer("-1");
}

}  // namespace game
