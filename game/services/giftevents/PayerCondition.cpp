/*
 * Reads the payer flag from the data store at each test, so a changed flag counts from the next
 * test on.
 */
#include "game/services/giftevents/PayerCondition.h"

#include "game/framework/datastore/Services.h"

namespace game {

bool PayerCondition::IsPayer() {
    const engine::nrbf::Value v = Services::GetDataService().GetValue(DataStoreKey::IsPayer);
    const bool* payer = v.AsBoolean();
    return payer && *payer;
}

bool PayerCondition::IsConditionMet() {
    return IsPayer() == _setting;
}

}  // namespace game
