/*
 * Exercises the settings page inside the home scene: the account texts, the music and sound
 * switches, the help window and the deletion of local data. SetUp moves the home pages to settings
 * and keeps a pointer to the page, whose handlers the tests then call directly. Effects are
 * checked twice where it matters, on the page and in the data service behind it. The deletion test
 * goes furthest: it fills the stores, deletes, writes again as a late reply would, and then
 * inspects the directory and the reopened preferences.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/locale/LanguageManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "game/framework/datastore/DataService.h"
#include "game/framework/datastore/DataStoreKey.h"
#include "game/framework/datastore/IDataService.h"
#include "game/framework/datastore/RememberOperation.h"
#include "game/framework/datastore/Services.h"
#include "game/content/meta/SettingsTemplates.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/meta/home/HomeManager.h"
#include "game/meta/settings/DeletingAccount.h"
#include "game/meta/settings/HelpIndex.h"
#include "game/meta/settings/HomeOptions.h"
#include "game/meta/settings/ScrollRectHorHelp.h"
#include "game/meta/settings/WindowHelp.h"
#include "game/services/HelperLocator.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/events/NotificationCenter.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/translation/TranslationHelper.h"
#include "tests/meta/player/PlayerPagesFixture.h"

namespace meta_tests {
namespace {

class SettingsPageTest : public PlayerPagesFixture {
protected:
    void SetUp() override {
        PlayerPagesFixture::SetUp();
        BuildHome();
        // Moves the home pages to the settings page; the frames that follow let the slide finish
        // before the page is looked up.
        home()->SetIndex(-2);
        frames.Run(0.6);
        page = engine::GameObject::Find("HomePage")->GetComponentInChildren<game::HomeOptions>();
        ASSERT_NE(page, nullptr);
    }
    // An unset or destroyed object counts as hidden, so a false result does not prove that the
    // object exists.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    // A missing key and a value that is not a boolean both read as false. A test that needs to
    // know whether something was written has to look at the stored value itself.
    static bool StoredMute(game::DataStoreKey key) {
        const auto value = game::Services::GetDataService().GetValue(key);
        const bool* on = value.AsBoolean();
        return on && *on;
    }
    // Belongs to the scene and is looked up anew in each SetUp.
    game::HomeOptions* page = nullptr;
};

TEST_F(SettingsPageTest, ANewPlayerSeesTheDefaultNameIdZeroAndLevelIndex) {
    KeepShot("settings_page");
    EXPECT_EQ(page->NameText->text(), game::UserAccountHelper::GetDefaultName(true));
    EXPECT_EQ(page->IdText->text(), "id:0");
    // The backend's id arrives after the page was drawn: it shows at once, not after a restart.
    game::HelperLocator::UserAccountHelper().SetUserId(4711);
    EXPECT_EQ(page->IdText->text(), "id:4711");
    EXPECT_EQ(page->LevelText->text(), std::to_string(game::UserLevelDataHelper::GetCurrentLevelIndex()));
    EXPECT_FALSE(Shown(page->NameMask));
    EXPECT_FALSE(Shown(page->MusicOff));
}

// Builds a fresh copy of the page for each language, since texts and widths depend on the language
// at the time. German is there beside English to try the layout with other word lengths.
TEST_F(SettingsPageTest, TheLevelCountStandsClearOfItsCaptionInEachLanguage) {
    engine::LanguageManager* core = game::TranslationHelper::Instance().Core();
    ASSERT_NE(core, nullptr);
    auto* body = static_cast<engine::RectTransform*>(page->transform()->parent());
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(core->ChangeLanguage(language));
        engine::GameObject* copy = engine::GameObject::CreateUI("Copy", body->parent());
        auto* rect = static_cast<engine::RectTransform*>(copy->transform());
        // The copy gets the size of the real page body, so that its layout is measured at the
        // width the player sees.
        rect->setSizeDelta(body->rect().size());
        game::SettingsTemplates::BuildHomePage(rect);
        const engine::Text* caption = nullptr;
        for (const auto* text : copy->GetComponentsInChildren<engine::Text>(true)) {
            caption = text->gameObject()->name() == "LevelCaption" ? text : caption;
        }
        ASSERT_NE(caption, nullptr);
        const auto* number = copy->GetComponentInChildren<game::HomeOptions>()->LevelText.get();
        // The anchored position is where the pivot lies, so the part of the width left of the
        // pivot is taken off. With x 100, width 200 and pivot 0.5 the left edge is at 0.
        const auto left = [](const engine::Text* t) {
            const auto* r = static_cast<const engine::RectTransform*>(t->transform());
            return r->anchoredPosition().x - r->rect().width * r->pivot().x;
        };
        // Two separate conditions: the caption fits its own box, and the end of its drawn text
        // stays left of where the number's box begins.
        EXPECT_LE(caption->preferredWidth(), caption->rectTransform()->rect().width);
        EXPECT_LT(left(caption) + caption->preferredWidth(), left(number));
        // The frames after Destroy let the copy go before the next language builds its own.
        frames.engine().Destroy(copy);
        frames.Run(0.1);
    }
    // The translation helper is a shared instance, so English is put back for whatever runs after
    // this.
    ASSERT_TRUE(core->ChangeLanguage("en"));
}

// The id alone is already in the account helper; the login notice is sent as well, and the page
// must show the new id once both have happened.
TEST_F(SettingsPageTest, TheIdOfARegistrationThatEndsLaterIsShown) {
    auto& account = game::HelperLocator::UserAccountHelper();
    account.SetUserId(42);
    game::HelperLocator::GetNotificationCenter().TriggerSornLoginFinished(true);
    EXPECT_EQ(page->IdText->text(), "id:42");
}

// Each call flips the switch, so the second SetMusic must hide the mark and store false.
TEST_F(SettingsPageTest, MusicAndSoundSwitchBackAndForthAndAreStored) {
    page->SetMusic();
    EXPECT_TRUE(Shown(page->MusicOff));
    EXPECT_TRUE(StoredMute(game::DataStoreKey::MuteMusic));
    KeepShot("settings_music_off");
    page->SetMusic();
    EXPECT_FALSE(Shown(page->MusicOff));
    EXPECT_FALSE(StoredMute(game::DataStoreKey::MuteMusic));
    const auto stored = game::Services::GetDataService().GetValue(game::DataStoreKey::MuteMusic);
    // StoredMute also gives false for a missing key, so this makes sure that an actual boolean was
    // written when the music came back on.
    ASSERT_NE(stored.AsBoolean(), nullptr);
    page->SetSound();
    EXPECT_TRUE(Shown(page->SoundOff));
    EXPECT_TRUE(StoredMute(game::DataStoreKey::MuteSound));
}

// The index counts down from 2 on the first page to -1 on the fourth. Four drags to the left
// therefore give 1, 0, -1 and again -1, and four to the right give 0, 1, 2 and again 2.
TEST_F(SettingsPageTest, HelpOpensOnItsFirstPageAndSwipesThroughFourPagesWithinItsEnds) {
    page->Help();
    frames.Run(0.6);
    ASSERT_NE(Active<game::WindowHelp>(), nullptr);
    EXPECT_EQ(home()->GetHelpIndex(), 2);
    KeepShot("help_page_1");
    // A finger moving left lowers the page; past the last page it stays.
    for (const int expected : {1, 0, -1, -1}) {
        // A drag of 400 pixels is enough to turn one page; the frames afterwards let the page come
        // to rest before the index is read.
        input().ScriptDrag({560.f, 640.f}, {160.f, 640.f}, 8);
        frames.Run(0.6);
        EXPECT_EQ(home()->GetHelpIndex(), expected);
        if (expected == 1) {
            KeepShot("help_page_2");
        }
    }
    KeepShot("help_page_4");
    auto* dots = Active<game::WindowHelp>()->gameObject()->GetComponentInChildren<game::HelpIndex>();
    ASSERT_NE(dots, nullptr);
    // Children count from 0, so child 3 is the fourth dot, the one that belongs to index -1.
    EXPECT_EQ(dots->transform()->GetChild(3)->gameObject()->GetComponent<engine::Image>()->sprite(),
              dots->On);
    // A short drag snaps back; moving right raises the page up to the first.
    input().ScriptDrag({360.f, 640.f}, {420.f, 640.f}, 4);
    frames.Run(0.6);
    EXPECT_EQ(home()->GetHelpIndex(), -1);
    for (const int expected : {0, 1, 2, 2}) {
        input().ScriptDrag({160.f, 640.f}, {560.f, 640.f}, 8);
        frames.Run(0.6);
        EXPECT_EQ(home()->GetHelpIndex(), expected);
    }
    EXPECT_NEAR(game::ScrollRectHorHelp::Instance()->content()->anchoredPosition().x, 1280.f, 0.5f);
}

// A help picture is shown at 150 units, more pixels than that on a window larger than the reference: its
// texture holds them, so it is never a small board sprite scaled up into blocks.
TEST_F(SettingsPageTest, HelpPicturesHoldThePixelsTheyAreShownAt) {
    page->Help();
    frames.Run(0.6);
    auto* help = Active<game::WindowHelp>();
    ASSERT_NE(help, nullptr);
    int pictures = 0;
    for (engine::Image* image : help->gameObject()->GetComponentsInChildren<engine::Image>(true)) {
        // The window holds other images too; only objects named Picture that have a sprite are
        // measured.
        if (image->gameObject()->name() != "Picture" || !image->sprite()) {
            continue;
        }
        ++pictures;
        const auto* rect = static_cast<engine::RectTransform*>(image->transform());
        const float shown = std::max(rect->rect().width, rect->rect().height);
        const auto& texture = *image->sprite()->texture();
        // Compares the longer sides: a picture shown at 150 units needs a texture of at least
        // 187.5 pixels, in practice 188.
        EXPECT_GE(std::max(texture.width(), texture.height()), 1.25f * shown) << "help picture " << pictures;
    }
    // Without this count the test would also pass if the loop had found no picture at all.
    EXPECT_EQ(pictures, 4);
}

// Runs in three stages: fill every store used here and force it to disk, confirm the deletion and
// write again before the quit, then check what is left for a new start.
TEST_F(SettingsPageTest, DeletingTheLocalDataQuitsAndTheNextStartIsANewPlayer) {
    // A player with a backend id, a name, coins, progress, settings and done-once records.
    auto& account = game::HelperLocator::UserAccountHelper();
    account.SetUserId(4711);
    account.SaveBackendData(true);
    game::HelperLocator::GetIDataPersister().SetNameData(game::NameData("Sparrow", 1, "avatar_3"), true);
    SetCoins(900);
    SetProgress(12);
    game::Services::GetDataService().SetValue(game::DataStoreKey::MuteMusic, engine::nrbf::Value(true));
    game::RememberOperation::DoOnce("player-test", [] {});
    // The saves and the wait put the data on disk before the deletion begins. Otherwise there
    // might be nothing to delete, or a pending write could land in the middle of it.
    game::HelperLocator::GetIDataPersister().ForceSave();
    game::Services::GetDataService().ForceSave();
    game::RememberOperation::WaitForPendingWrites();

    page->DeleteAccount();
    frames.Run(0.6);
    auto* confirm = Active<game::DeletingAccount>();
    ASSERT_NE(confirm, nullptr);
    KeepShot("settings_delete_confirm");
    confirm->OkClicked();
    frames.Run(0.5);
    // The quit is delayed: it has not come after 0.5 s but has after 1.7 s. The writes below fall
    // into that gap.
    EXPECT_FALSE(e().isQuitting());
    // A login reply that lands before the quit writes nothing back.
    account.SetUserId(4711);
    account.SaveBackendData(true);
    // This key was not written before the deletion, so finding it later would mean that the late
    // write got through.
    game::StoredPrefs::SetProtected("user_token", "late-token");
    game::Services::GetDataService().SetValue(game::DataStoreKey::MuteSound, engine::nrbf::Value(true));
    game::Services::GetDataService().ForceSave();
    game::HelperLocator::GetIDataPersister().ForceSave();
    frames.Run(1.2);
    EXPECT_TRUE(e().isQuitting());

    // What the next start reads: nothing but the logs, no preference, no secret, no device id.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(entry.is_directory() || name.ends_with("log")) << name;
    }
    // Closing and opening again makes the checks below read what is on disk, as a new start would,
    // and not what was still in memory.
    game::StoredPrefs::Close();
    game::StoredPrefs::Open(dir.path());
    EXPECT_FALSE(game::StoredPrefs::IsSealed());
    // The token is looked for twice, here as a plain preference and below as a protected one,
    // because the two are read through different calls.
    for (const char* key : {"user_id", "UserId", "user_token"}) {
        EXPECT_FALSE(game::StoredPrefs::HasKey(key)) << key;
    }
    for (const char* secret : {"user_token", game::UserAccountHelper::kProtectedTokenName}) {
        EXPECT_FALSE(game::StoredPrefs::GetProtected(secret).has_value()) << secret;
    }
}

}  // namespace
}  // namespace meta_tests
