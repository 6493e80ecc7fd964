/*
 * Fills the player's own row from local data: name, avatar, level and stars come from this
 * device's services, and only the rank text from the caller. The values can therefore differ from
 * those in the player's row of the downloaded list.
 */
#include "game/meta/leaderboard/MyLeaderBoardRowView.h"

#include "game/meta/leaderboard/LeaderboardRowView.h"
#include "game/services/HelperLocator.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"

namespace game {

void MyLeaderBoardRowView::Init(const std::string& rankCount) {
    isInit = true;
    if (auto* t = Rank.get()) {
        t->setText(rankCount);
    }
    if (auto* image = Avatar.get()) {
        image->setSprite(
            LeaderboardRowView::AvatarSprite(HelperLocator::GetIDataPersister().GetNameData().Avatar));
    }
    if (auto* t = Name.get()) {
        const std::string name = HelperLocator::UserAccountHelper().GetName();
        t->setSupportRichText(false);
        // An empty name is replaced by the default one before the cut.
        t->setText(
            LeaderboardRowView::ShownName(name.empty() ? UserAccountHelper::GetDefaultName(true) : name));
    }
    const int n = UserLevelDataHelper::GetCurrentLevelIndex();
    int stars = 0;
    // Level numbers start at 1, so an index of 3 adds up levels 1, 2 and 3, and 0 gives no stars.
    // The sum is taken afresh on each call.
    for (int level = 1; level <= n; ++level) {
        stars += UserLevelDataHelper::GetDataOfLevel(level).StarsWon;
    }
    if (auto* t = StarCount.get()) {
        t->setText(std::to_string(stars));
    }
    if (auto* t = Level.get()) {
        t->setText(std::to_string(n));
    }
}

}  // namespace game
