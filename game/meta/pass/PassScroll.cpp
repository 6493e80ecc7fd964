/*
 * Builds the pass page from the save record and the gold-pass table, then animates it. Start runs
 * Init, which makes the rows and badges and sets the line to the level shown last, and then
 * Animatoin, which scrolls and grows the line to the present level while Update lights the badges
 * it passes. PropList, LevelImage, OldLevel and CutCount are set by Init and carry the state
 * between these steps. Claims go through PassSeason; events and CheckGetAllBtn then bring the
 * cells and the claim-all button into line.
 */
#include "game/meta/pass/PassScroll.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/log/LogManager.h"
#include "game/framework/log/LogTags.h"
#include "game/meta/pass/PassProGress.h"
#include "game/meta/pass/PassSeason.h"
#include "game/meta/pass/Prop.h"
#include "game/services/HelperLocator.h"
#include "game/services/data/GoldPassData.h"
#include "game/services/events/EventCenter.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/translation/TranslationHelper.h"
#include "game/shell/dialogs/DialogManager.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(on);
    }
}

engine::RectTransform* RectOf(engine::GameObject* o) {
    return static_cast<engine::RectTransform*>(o->transform());
}

}  // namespace

void PassScroll::Awake() {
    Instance = this;
}

// Init must come first: Animatoin reads the rows it builds and the OldLevel it sets.
void PassScroll::Start() {
    Init();
    Animatoin();
}

void PassScroll::OnEnable() {
    EventCenter::AddListener(this, EventType::UpdateCoin, CallBack::Of(this, &PassScroll::UpdateVIP));
}

void PassScroll::OnDisable() {
    EventCenter::RemoveListener(EventType::UpdateCoin, CallBack::Of(this, &PassScroll::UpdateVIP));
}

void PassScroll::OnDestroy() {
    // A newer page may already have put itself here, and its entry must not be cleared by the
    // older one going away.
    if (Instance.get() == this) {
        Instance = nullptr;
    }
}

// With the default sizes row 0 gives 40 + 150 * 0.5 = 115 and row 2 gives 415. Badges, line length
// and scrolling share this one measure, so they stay aligned.
float PassScroll::LineTo(int k) const {
    return HeaderHeight + RowHeight * (static_cast<float>(k) + 0.5f);
}

void PassScroll::InitLevel() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    auto sd = persister.GetSaveData();
    auto gp = persister.GetGoldPassData();
    if (!sd || !gp) {
        return;
    }
    if (PassSeason::RawLevelDelta(*sd) < 0) {
        LogManager::Warning(LogTags::DIALOG,
                            "PassScroll > The level index is {0} below the season's start; showing its start",
                            -PassSeason::RawLevelDelta(*sd));
    }
    const int d = PassSeason::LevelDelta(*sd);
    CurLevel = PassSeason::PassLevel(*sd);
    // The lock counts game levels since the season's start, not pass levels.
    SetActive(MaxLock, d < PassSeason::kMaxLockLevels);
    int need = 0;
    if (!gp->free.empty()) {
        const int last = static_cast<int>(gp->free.size()) - 1;
        // Past the last row its cost stays in use: level 35 of 30 rows reads entry 29. An empty
        // track leaves need at 0, which the bar shows as full.
        need = gp->free[static_cast<std::size_t>(std::min(CurLevel, last))].cost;
    }
    if (PassProGress* bar = Progress.get()) {
        bar->Init(CurLevel, PassSeason::Experience(*sd), need);
    }
}

void PassScroll::Init() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    auto sd = persister.GetSaveData();
    auto gp = persister.GetGoldPassData();
    if (!sd || !gp) {
        LogManager::Error(LogTags::DIALOG,
                          "PassScroll > No save record or gold-pass table; the page is empty");
        return;
    }
    // The level shown last has to be read before the record takes the present one. Stored 3 and
    // now 5: the line grows from 3 to 5, and the next opening at 5 has nothing to animate.
    OldLevel = sd->PassOldLevel;
    InitLevel();
    sd->PassOldLevel = CurLevel;
    if (CurLevel < OldLevel) {
        OldLevel = 0;  // a new season animates from its start
    }
    persister.SetSaveData(sd, true);
    GoldPass = PassSeason::HasGoldPass();

    engine::Engine& engine = engine::Engine::Get();
    // The free track alone sets the number of rows. They run top down: row 2 is placed at -40 -
    // 300 = -340, with its badge at the row's middle, -415.
    const int rows = static_cast<int>(gp->free.size());
    for (int i = 0; i < rows; ++i) {
        engine::GameObject* rowObject = engine.Instantiate(kRowTemplate, PropContent.get());
        Prop* row = rowObject ? rowObject->GetComponent<Prop>() : nullptr;
        if (!row) {
            LogManager::Error(LogTags::DIALOG, "PassScroll > No row from template {0}", kRowTemplate);
            // Rows() then counts just the rows made, and the sizes and ranges below follow it
            // rather than the table.
            break;
        }
        engine::RectTransform* rect = RectOf(rowObject);
        rect->setAnchoredPosition({0.f, -HeaderHeight - RowHeight * static_cast<float>(i)});
        PropList.push_back(row);
        row->LeftInit(i, CurLevel, PassSeason::Claimed(sd->FreeIsget, i),
                      PassSeason::Entry(gp->free, i, "free"), i == rows - 1);
        engine::GameObject* badge = engine.Instantiate(kBadgeTemplate, LevelParent.get());
        if (!badge) {
            continue;
        }
        RectOf(badge)->setAnchoredPosition({0.f, -LineTo(i)});
        // The badge template needs two children in this order: one shown on the first badge only,
        // and the number shown on the others.
        badge->transform()->GetChild(0)->gameObject()->SetActive(i == 0);
        engine::GameObject* number = badge->transform()->GetChild(1)->gameObject();
        number->SetActive(i != 0);
        if (auto* text = number->GetComponent<engine::Text>()) {
            text->setText(std::to_string(i));
        }
        auto* image = badge->GetComponent<engine::Image>();
        if (i == rows - 1 && MaxLevelSp && image) {
            image->setSprite(MaxLevelSp);
        }
        LevelImage.push_back(image);
    }
    // The line and its badges run over the rows; the extra level closes the ladder.
    for (engine::Transform* t :
         {LineContent ? LineContent->transform() : nullptr, LineSp ? LineSp->transform() : nullptr,
          LevelParent.get(), MaxLevel ? MaxLevel->transform() : nullptr}) {
        // Each call moves its object to the end, so the list's order becomes the sibling order.
        // Objects held by another parent are left where they are.
        if (t && t->parent() == (PropContent ? PropContent->transform() : nullptr)) {
            t->SetAsLastSibling();
        }
    }
    // Ten rows give 40 + 1500 = 1540 before the extra level's height is added, and that level is
    // placed at -1540, right under the last row.
    const float maxHeight = MaxLevel ? RectOf(MaxLevel.get())->sizeDelta().y : 0.f;
    if (engine::RectTransform* content = PropContent.get()) {
        content->setSizeDelta({content->sizeDelta().x, HeaderHeight + RowHeight * Rows() + maxHeight});
    }
    if (engine::GameObject* extra = MaxLevel.get()) {
        RectOf(extra)->setAnchoredPosition({0.f, -HeaderHeight - RowHeight * Rows()});
    }
    // The rows' indices: a stored level past the last row, or a ladder without rows, stays in range.
    const int lastRow = std::max(0, Rows() - 1);
    if (OldLevel > lastRow) {
        LogManager::Debug(LogTags::DIALOG, "PassScroll > The level shown last ({0}) is past the last row",
                          OldLevel);
        OldLevel = lastRow;
    }
    LineHeight = LineTo(std::clamp(CurLevel, 0, lastRow));
    if (engine::RectTransform* back = LineContent.get()) {
        back->setSizeDelta({back->sizeDelta().x, Rows() > 0 ? LineTo(lastRow) : 0.f});
    }
    // The line starts at the level shown last; Animatoin takes this length as the start of its
    // tween.
    if (engine::RectTransform* line = LineSp.get()) {
        line->setSizeDelta({line->sizeDelta().x, Rows() > 0 ? LineTo(OldLevel) : 0.f});
    }
    // With OldLevel 3, badges 0 to 2 are lit at once and CutCount starts at 3; the first Update
    // then lights badge 3, since the line already reaches its middle.
    for (int i = 0; i < OldLevel && i < static_cast<int>(LevelImage.size()); ++i) {
        if (auto* image = LevelImage[static_cast<std::size_t>(i)].get()) {
            image->setSprite(LevelBg);
        }
    }
    CutCount = std::min(OldLevel, static_cast<int>(LevelImage.size()));
    GoldUpdate();
    RefreshExtra();
    CheckGetAllBtn();
}

// Needs the rows built and CurLevel set. A gold track shorter than the ladder hands its missing
// rows a null entry.
void PassScroll::GoldUpdate() {
    GoldPass = PassSeason::HasGoldPass();
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    auto sd = persister.GetSaveData();
    auto gp = persister.GetGoldPassData();
    if (!sd || !gp) {
        return;
    }
    for (int j = 0; j < Rows(); ++j) {
        if (Prop* row = PropList[static_cast<std::size_t>(j)].get()) {
            row->RightInit(GoldPass, PassSeason::Claimed(sd->GoldIsget, j),
                           PassSeason::Entry(gp->gold_pass, j, "gold_pass"), CurLevel);
        }
    }
    UpdateVIP();
    CheckGetAllBtn();
}

void PassScroll::UpdateVIP() {
    // The pass held: its offer stops glowing and reads as bought. The claim-all stays as it is.
    if (!PassSeason::HasGoldPass()) {
        return;
    }
    SetActive(BtnLight, false);
    if (auto* text = BuyPassText.get()) {
        text->setText(TranslationHelper::Instance().GetTextValue("strGoldActive"));
    }
}

void PassScroll::CheckGetAllBtn() {
    IDataPersister& persister = HelperLocator::GetIDataPersister();
    auto sd = persister.GetSaveData();
    auto gp = persister.GetGoldPassData();
    // HasGet gates GetAll too, so the button's look and the claim answer to the same test. A
    // missing record or table counts as nothing to claim.
    HasGet = sd && gp && PassSeason::HasClaimable(*sd, *gp);
    SetActive(BtnMask, !HasGet);
    SetActive(GetAllGlow, HasGet);
    if (engine::Image* button = GetAllBtn.get()) {
        if (auto* b = button->gameObject()->GetComponent<engine::Button>()) {
            b->setInteractable(HasGet);
        }
    }
}

void PassScroll::ScrollTo(int row) {
    engine::RectTransform* content = PropContent.get();
    engine::RectTransform* view = Viewport.get();
    if (!content || !view) {
        return;
    }
    // Centres the row in the view, within the content's ends. With a view of 1000 and 30 rows, row
    // 10 gives 1615 - 500 = 1115, while row 0 would give -385 and stays at 0. The floor of 0 on
    // most keeps the clamp's bounds in order when the content is shorter than the view.
    const float viewHeight = view->rect().height;
    const float most = std::max(0.f, content->sizeDelta().y - viewHeight);
    const float y = std::clamp(LineTo(row) - viewHeight / 2.f, 0.f, most);
    engine::Tweens::AnchorPosY(content, y, kLineTime);
}

void PassScroll::Animatoin() {
    if (Rows() == 0) {
        SetActive(NoTouch, false);
        return;
    }
    const int last = Rows() - 1;
    const int c = std::clamp(CurLevel, 0, last);
    const float target = LineTo(c);
    engine::Ref<PassScroll> self = this;
    // The reached row's highlight grows across it, then the page takes taps.
    auto showBar = [self, c, last] {
        PassScroll* page = self.get();
        // The tween may end after Close has destroyed the page, so the callbacks hold a Ref and
        // test it first.
        if (!page) {
            return;
        }
        Prop* row = page->PropList[static_cast<std::size_t>(c)].get();
        // The last row, or one without a bar, has nothing to grow, but taps must still be let
        // through.
        if (!row || c == last || !row->Bar) {
            SetActive(page->NoTouch, false);
            return;
        }
        row->ShowBar(true, 0.f);
        engine::Tweens::SizeDelta(row->Bar.get(), {Prop::kBarWidth, Prop::kBarHeight}, kLineTime)
            .OnComplete([self] {
                if (PassScroll* p = self.get()) {
                    SetActive(p->NoTouch, false);
                }
            });
    };
    ScrollTo(c);
    // Init limits OldLevel to the same range, so levels 35 and 40 over 30 rows both end at row 29
    // and count as unchanged.
    if (c == OldLevel) {
        if (engine::RectTransform* line = LineSp.get()) {
            line->setSizeDelta({line->sizeDelta().x, target});
        }
        if (Prop* row = PropList[static_cast<std::size_t>(c)].get(); row && c != last) {
            row->ShowBar(true);
        }
        SetActive(NoTouch, false);
        return;
    }
    engine::RectTransform* line = LineSp.get();
    if (!line) {
        showBar();
        return;
    }
    const float from = line->sizeDelta().y;
    engine::Ref<engine::RectTransform> lineRef = line;
    engine::Tweens::Float(from, target, kLineTime,
                          [lineRef](float h) {
                              if (engine::RectTransform* l = lineRef.get()) {
                                  l->setSizeDelta({l->sizeDelta().x, h});
                              }
                          })
        .SetTarget(this)
        .OnComplete(showBar);
}

// The line can pass several badges in one frame, hence a loop. The 4 units of slack light badge 2,
// at 415, once the line is 411 long.
void PassScroll::Update() {
    engine::RectTransform* line = LineSp.get();
    if (!line) {
        return;
    }
    // The badges light one by one as the line passes them.
    while (CutCount < static_cast<int>(LevelImage.size()) && line->sizeDelta().y + 4.f >= LineTo(CutCount)) {
        if (auto* image = LevelImage[static_cast<std::size_t>(CutCount)].get()) {
            image->setSprite(LevelBg);
        }
        ++CutCount;
    }
}

void PassScroll::GetAll() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    CheckGetAllBtn();
    if (!HasGet) {
        return;
    }
    const auto granted = PassSeason::ClaimAll();
    // The claims are in the record before this goes out, so the cells that listen read their new
    // state from it.
    EventCenter::BroadCast(EventType::GetPropAll);
    if (!granted.empty()) {
        if (DialogManager* manager = DialogManager::Instance.get()) {
            manager->ShowGetAllPropDialog(granted, 0, nullptr);
        }
    }
    EventCenter::BroadCast(EventType::UpdateCoin);
    EventCenter::BroadCast(EventType::LifeUpdate);
    CheckGetAllBtn();
    EventCenter::BroadCast(EventType::UpdateCountDown);
}

void PassScroll::RefreshExtra() {
    auto sd = HelperLocator::GetIDataPersister().GetSaveData();
    if (auto* text = MaxLevelText.get(); text && sd) {
        text->setText(TranslationHelper::Instance().GetTextValue(
            PassSeason::CanCollectExtra(*sd) ? "strPassExtraCollect" : "strPassExtraFrom"));
    }
}

void PassScroll::GetMaxLevelProp() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    // CollectExtra checks, records and grants the coins before the steps below; a refusal leaves
    // just the click sound.
    if (!PassSeason::CollectExtra()) {
        return;
    }
    if (DialogManager* manager = DialogManager::Instance.get()) {
        manager->ShowGetProp(InventoryItemType::Coin, PassSeason::kExtraCoins);
    }
    RefreshExtra();
    EventCenter::BroadCast(EventType::UpdateCoin);
    EventCenter::BroadCast(EventType::UpdateCountDown);
}

void PassScroll::HelpClick() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    SetActive(HelpObj, true);
}

void PassScroll::HideHelp() {
    SetActive(HelpObj, false);
}

void PassScroll::ShowVIPPASS() {
    AudioManager::Play(AudioTag::UiClick, PlayMode::Multiple);
    if (DialogManager* manager = DialogManager::Instance.get()) {
        manager->ShowVIPPASSDialog();
    }
}

void PassScroll::AudioClose() {
    AudioManager::Play(AudioTag::UiClose, PlayMode::Multiple);
}

void PassScroll::Close() {
    AudioClose();
    for (auto& row : PropList) {
        if (Prop* r = row.get()) {
            r->ShowBar(false);
        }
    }
    engine::Engine::Get().Destroy(gameObject());
}

}  // namespace game
