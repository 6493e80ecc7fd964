/*
 * Tests the dialog where a player picks an avatar and a nickname. The stored name is set before
 * the dialog opens, because the dialog takes its starting mark, picture and text from it. Cells
 * are counted from zero but named from one: Cell5 is child 4, stands for avatar_5 and shows sprite
 * 4. Confirming either sends the choice or refuses it with a toast, and in the failing cases
 * tested here the stored data stays as it was.
 */
#include "game/shell/profile/WindowPreferences.h"

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "game/shell/profile/PreferencesSprite.h"
#include "tests/shell/profile/ProfileDialogsFixture.h"

using game::WindowPreferences;

namespace {

class WindowPreferencesTest : public profile_test::ProfileDialogsFixture {
protected:
    WindowPreferences* Open() {
        manager->ShowPreferencesDialog();
        Settle();
        return Active<WindowPreferences>();
    }
    // A cell's first child is its mark; the index must be below the child count.
    static bool Marked(WindowPreferences* w, int cell) {
        return w->Content->GetChild(cell)->GetChild(0)->gameObject()->activeSelf();
    }
    // Lets the tests prove that exactly one cell is marked, so an old mark left on would be
    // caught.
    static int MarkCount(WindowPreferences* w) {
        int n = 0;
        for (int i = 0; i < w->Content->childCount(); ++i) {
            n += Marked(w, i) ? 1 : 0;
        }
        return n;
    }
};

TEST(WindowPreferencesScale, FollowsTheScreenShape) {
    EXPECT_FLOAT_EQ(WindowPreferences::ContentScale(16.f / 9.f), 1.f);
    EXPECT_FLOAT_EQ(WindowPreferences::ContentScale(4.f / 3.f), 0.9f);
    // 1.5 lies between the other two shapes yet scales smaller than both, so the scale is not a
    // straight line between them.
    EXPECT_NEAR(WindowPreferences::ContentScale(1.5f), 0.845f, 0.001f);
}

TEST_F(WindowPreferencesTest, WithNoStoredAvatarTheFirstIsShownAndMarked) {
    StoreName({"Marigold", 0, ""});
    WindowPreferences* w = Open();
    ASSERT_NE(w, nullptr);
    // Fatal on a mismatch, because the lines below index the first cell and the first sprite.
    ASSERT_EQ(w->Content->childCount(), static_cast<int>(images->UserAvatarSprites.size()));
    EXPECT_EQ(w->Avatar->sprite(), images->UserAvatarSprites[0]);
    EXPECT_TRUE(Marked(w, 0));
    EXPECT_EQ(MarkCount(w), 1);
    EXPECT_EQ(w->Input->text(), "Marigold");
    Shot("preferences");
    // A light panel at the side of the grid, a green confirm button below it.
    const engine::Color panel = Pixel(70.f, 640.f);
    EXPECT_GT(panel.r, 0.9f);
    EXPECT_GT(panel.b, 0.9f);
    // Lower on the screen than the panel point, since y counts up from the bottom: 225 against
    // 640.
    const engine::Color confirm = Pixel(250.f, 225.f);
    EXPECT_GT(confirm.g, confirm.r + 0.2f);
}

TEST_F(WindowPreferencesTest, ACellClickMovesTheMarkAndTheLargePicture) {
    StoreName({"Marigold", 0, "avatar_2"});
    WindowPreferences* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Marked(w, 1));
    Press(w, "Holder/Panel/Content/Cell5");
    EXPECT_EQ(w->name, "avatar_5");
    EXPECT_EQ(w->Avatar->sprite(), images->UserAvatarSprites[4]);
    EXPECT_TRUE(Marked(w, 4));
    EXPECT_EQ(MarkCount(w), 1);
}

TEST_F(WindowPreferencesTest, CellsBeyondThePicturesAreHidden) {
    // Must happen before opening, which is when the cells are matched to pictures. With four left,
    // cells 0 to 3 show and the rest are hidden but still counted as children.
    images->UserAvatarSprites.resize(4);
    WindowPreferences* w = Open();
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < w->Content->childCount(); ++i) {
        EXPECT_EQ(w->Content->GetChild(i)->gameObject()->activeSelf(), i < 4) << i;
    }
}

TEST_F(WindowPreferencesTest, AFailedReplyLeavesTheStoredAvatarAndTheDialogOpen) {
    StoreName({"Marigold", 0, "avatar_2"});
    WindowPreferences* w = Open();
    ASSERT_NE(w, nullptr);
    engine::Ref<WindowPreferences> ref(w);
    // Picks a different avatar from the stored one; otherwise an unchanged store would prove
    // nothing.
    Press(w, "Holder/Panel/Content/Cell7");
    Press(w, "Holder/Panel/Confirm");  // logged out: the reply is a failure at once
    Settle();
    // Fatal, because the lines below use the raw pointer, which is valid only while the dialog
    // lives.
    ASSERT_TRUE(ref);
    EXPECT_FALSE(w->AwaitingReply());
    EXPECT_TRUE(w->ConfirmButton->interactable());
    EXPECT_EQ(StoredName().Avatar, "avatar_2");
    EXPECT_EQ(StoredName().Name, "Marigold");
}

TEST_F(WindowPreferencesTest, ARefusedNicknameIsNotSentAndSaysWhy) {
    struct Case {
        const char* name;
        int changeCount;
        const char* typed;
        const char* reason;
        const char* fieldAfter;
    };
    // Both rows are refused, but the field ends differently: a short name stays for the player to
    // correct, while a used-up change puts the stored name back.
    const Case cases[] = {
        {"too short", 0, "ab", "strTourChooseNameInvalid", "ab"},
        {"no change left", 1, "Sparrow", "strChangeNameUsed", "Marigold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreName({"Marigold", c.changeCount, "avatar_2"});
        WindowPreferences* w = Open();
        ASSERT_NE(w, nullptr);
        engine::Ref<WindowPreferences> ref(w);
        w->Input->setText(c.typed);
        Press(w, "Holder/Panel/Confirm");
        // Read before time moves on, while the toast is still the current one.
        EXPECT_TRUE(Toasted(c.reason));
        EXPECT_FALSE(w->AwaitingReply());
        EXPECT_EQ(w->Input->text(), c.fieldAfter);
        Settle();
        ASSERT_TRUE(ref);
        EXPECT_EQ(StoredName().Name, "Marigold");
        // The dialog stays open after a refusal, so it is closed here to let the next row open a
        // fresh one with its own stored data.
        w->CancelClicked();
        Settle();
    }
}

}  // namespace
