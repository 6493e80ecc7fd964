/*
 * Writes an offer's coin amount and dollar price into its two texts.
 */
#include "game/meta/shop/GiftAds.h"

#include <cstdio>
#include <string>

#include "engine/ui/Text.h"

namespace game {

void GiftAds::Init(int diamondCount, double moneyCount) {
    if (Diamond) {
        Diamond->setText(std::to_string(diamondCount));
    }
    if (Money) {
        char value[32];
        // %g drops trailing zeros: 2.50 shows as "$ 2.5".
        std::snprintf(value, sizeof value, "%g", moneyCount);
        Money->setText(std::string("$ ") + value);
    }
}

}  // namespace game
