/*
 * Fills one ranking row from its data, and supplies the name cutting and avatar lookup that the
 * player's own row shares. Rows are reused for other players, so InitRow sets both the shown and
 * the hidden state of its optional parts; otherwise a medal or highlight would stay from the row's
 * previous use.
 */
#include "game/meta/leaderboard/LeaderboardRowView.h"

#include "game/level/ui/LevelManager.h"
#include "game/services/data/GameConstants.h"
#include "game/shell/resources/GameImageResource.h"

namespace game {

engine::RectTransform* LeaderboardRowView::MyRectTransform() const {
    return static_cast<engine::RectTransform*>(transform());
}

std::string LeaderboardRowView::ShownName(const std::string& name) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the cut falls
        // where the 21st character begins. Twenty two-byte letters, 40 bytes, pass whole; one more
        // letter is replaced by the ellipsis.
        if ((byte & 0xC0) != 0x80 && ++characters > kMaxNameLength) {
            return name.substr(0, i) + "…";
        }
    }
    return name;
}

engine::SpritePtr LeaderboardRowView::AvatarSprite(const std::string& avatar) {
    LevelManager* level = LevelManager::Instance();
    GameImageResource* images = level ? level->CurrentGameImageResource.get() : nullptr;
    return images ? images->GetUserAvatarSpriteByName(avatar) : nullptr;
}

void LeaderboardRowView::InitRow(int rowNumber, const LeaderboardRowData& data) {
    RowNumber = rowNumber;
    _data = data;
    if (auto* t = LevelText.get()) {
        t->setText(std::to_string(data.Level));
    }
    if (auto* t = LeagueLevelText.get()) {
        t->setText(std::to_string(data.LeagueLevel));
    }
    if (auto* t = NameText.get()) {
        t->setSupportRichText(false);
        t->setText(ShownName(data.Name));
    }
    if (auto* image = AvatarImage.get()) {
        // Set even when no picture is found, so a reused row does not keep the previous player's
        // face.
        image->setSprite(AvatarSprite(data.Avatar));
    }
    if (auto* filter = GreenFilter.get()) {
        filter->SetActive(data.IsMe());
    }
    // A medal also needs its sprite: with two sprites in the list, rank 3 shows as a number. So
    // does a rank of 0.
    const bool medal = data.Order >= 1 && data.Order <= 3 &&
                       static_cast<std::size_t>(data.Order) <= SpecialOrderSprites.size();
    if (auto* image = SpecialOrder.get()) {
        image->gameObject()->SetActive(medal);
        if (medal) {
            image->setSprite(SpecialOrderSprites[static_cast<std::size_t>(data.Order - 1)]);
        }
    }
    if (auto* t = Order.get()) {
        t->gameObject()->SetActive(!medal);
        t->setText(std::to_string(data.Order));
    }
    if (auto* t = VersionInfoText.get()) {
        t->gameObject()->SetActive(GameConstants::IsDebug);
        if (GameConstants::IsDebug) {
            t->setSupportRichText(false);
            t->setText("v" + data.ClientVersion + "_" + data.Platform + "_" + data.CreatedAt + " - " +
                       std::to_string(data.UserId));
        }
    }
}

}  // namespace game
