/*
 * Grants the weekly VIP or the gold pass for a purchased sku and forces a save after each change.
 * Grant picks the method, which first checks what the player already holds and changes nothing if
 * that is still in force.
 */
#include "game/services/store/ProductGrants.h"

#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/services/data/GameConstants.h"
#include "game/services/lives/LivesHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/time/CountDown.h"
#include "game/services/time/TimeHelper.h"

namespace game {

// True means the sku is handled here, not that something was added: the results of both methods
// are ignored, so buying a pass already held also gives true.
bool ProductGrants::Grant(const std::string& sku, IDataPersister& persister) {
    if (sku == GameConstants::WeeklyVipSKU) {
        ActivateWeeklyVip(persister);
        return true;
    }
    if (sku == GameConstants::PassVipId) {
        GrantGoldPass(persister);
        return true;
    }
    return false;
}

bool ProductGrants::ActivateWeeklyVip(IDataPersister& persister) {
    CountDown* countDown = CountDown::Instance();
    // Without a CountDown instance the time left counts as 0, so the VIP is activated.
    const int left = countDown ? countDown->TimeRemaining(persister.GetVIP()) : 0;
    if (left > 0) {
        LogManager::Warning(LogTags::PURCHASE,
                            "ProductGrants > Bought while {0} s of VIP remain; the end stays", left);
        return false;
    }
    persister.SetVIP(
        TimeHelper::GetServerTimeUTC().AddSeconds(static_cast<double>(GameConstants::WeeklyVipDurationTime)),
        true);
    persister.ForceSave();
    return true;
}

bool ProductGrants::GrantGoldPass(IDataPersister& persister) {
    if (persister.GetPassVIP()) {
        LogManager::Warning(LogTags::PURCHASE, "ProductGrants > The gold pass was held already");
        return false;
    }
    CountDown* countDown = CountDown::Instance();
    // Unlike the VIP check this only logs: the pass is granted even with no season time left or no
    // CountDown instance.
    if (!countDown || countDown->TimeRemaining(persister.GetPass()) <= 0) {
        // Paid for while the season ran out: held until the season end sweep starts the next one.
        LogManager::Warning(LogTags::PURCHASE,
                            "ProductGrants > The gold pass was bought as the season ended");
    }
    persister.SetPassVIP(true, true);
    persister.ForceSave();
    // Reached only by a new grant, so a pass held already does not refill the lives.
    LivesHelper::Full();
    return true;
}

}  // namespace game
