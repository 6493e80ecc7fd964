/*
 * Walks the change-name dialog through its states, from the first entry to the repeated entry and
 * the final question, and through its ways out: cancel, being offline and a failed send. Open
 * shows the dialog through the fixture's manager and lets it settle; Type fills the field as a
 * player would before the action button is clicked. Tests that close the dialog take an
 * engine::Ref first, because the raw pointer must not be used once the dialog is destroyed, while
 * the Ref then reads as false.
 */
#include "game/shell/profile/ChangeNameDialogScript.h"

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/net/Reachability.h"
#include "engine/ui/InputField.h"
#include "tests/shell/profile/ProfileDialogsFixture.h"

using game::ChangeNameDialogScript;
using game::ChangeNameDialogState;

namespace {

class ChangeNameDialogTest : public profile_test::ProfileDialogsFixture {
protected:
    ChangeNameDialogScript* Open() {
        manager->ShowChangeNameDialog(
            nullptr, [this] { ++cancels; }, "Settings", false);
        Settle();
        return Active<ChangeNameDialogScript>();
    }
    // Ends the edit after setting the text, so the dialog sees a finished entry and not one still
    // being typed.
    void Type(ChangeNameDialogScript* d, const std::string& text) {
        d->NameField->setText(text);
        d->NameField->DeactivateInputField();
    }
    // Counts runs of the cancel action, which tells a cancelled dialog from one that closed for
    // another reason.
    int cancels = 0;
};

TEST_F(ChangeNameDialogTest, OpensOnTheFirstStepWithTheButtonOffUntilTheNameIsLongEnough) {
    ChangeNameDialogScript* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->State(), ChangeNameDialogState::EnterName);
    EXPECT_FALSE(d->Actionbutton->interactable());
    EXPECT_GT(d->KeyboardOffset(), 0.f);
    d->NameField->setText("ab");
    EXPECT_FALSE(d->Actionbutton->interactable());
    // Three characters are the length at which the button first comes on; two were not enough.
    d->NameField->setText("abc");
    EXPECT_TRUE(d->Actionbutton->interactable());
    // Shorter again keeps it on; only an empty field turns it off.
    d->NameField->setText("ab");
    EXPECT_TRUE(d->Actionbutton->interactable());
    d->NameField->setText("");
    EXPECT_FALSE(d->Actionbutton->interactable());
    Shot("change_name_enter");
}

TEST_F(ChangeNameDialogTest, UnsupportedCharactersAreCleanedWithANotice) {
    ChangeNameDialogScript* d = Open();
    ASSERT_NE(d, nullptr);
    // The literal is split because a hex escape takes in every hex digit after it: "\x80a" would
    // read as one escape and swallow the letter.
    d->NameField->setText(
        "Ann\xF0\x9F\x98\x80"
        "a");
    EXPECT_EQ(d->NameField->text(), "Anna");
    EXPECT_TRUE(Toasted("strCharacterNotSupported"));
}

TEST_F(ChangeNameDialogTest, TheStepsRunAsTyped) {
    ChangeNameDialogScript* d = Open();
    ASSERT_NE(d, nullptr);
    // Too short for the rules: stays on the first step with a notice.
    Type(d, "ab");
    // Calls the handler directly, so the name rule is tested even though two characters leave the
    // button off.
    d->OnActionButtonClicked();
    EXPECT_EQ(d->State(), ChangeNameDialogState::EnterName);
    EXPECT_TRUE(Toasted("strTourChooseNameInvalid"));

    Type(d, "Marigold");
    d->OnActionButtonClicked();
    EXPECT_EQ(d->State(), ChangeNameDialogState::EnterNameAgain);
    EXPECT_EQ(d->NameField->text(), "");
    // A different second entry starts over with an empty field.
    Type(d, "Marigolt");
    d->OnActionButtonClicked();
    EXPECT_EQ(d->State(), ChangeNameDialogState::EnterName);
    EXPECT_EQ(d->NameField->text(), "");
    EXPECT_TRUE(Toasted("strChangeNameNoMatch"));
    // The state changes at once, but the body text is compared after half a second, when the step
    // change has had time to finish.
    Settle(0.5);
    EXPECT_EQ(d->BodyMessage->text(),
              game::TranslationHelper::Instance().GetTextValue("strChangeNameEnterBody"));

    // After a mismatch the earlier entry no longer counts, so the name is typed twice again.
    Type(d, "Marigold");
    d->OnActionButtonClicked();
    Type(d, "Marigold");
    d->OnActionButtonClicked();
    EXPECT_EQ(d->State(), ChangeNameDialogState::AreYouSure);
    Settle(0.5);
    EXPECT_EQ(d->NewNameText->text(), "Marigold");
    EXPECT_FALSE(d->EnterNameBody->activeSelf());
    EXPECT_TRUE(d->AreYouSureBody->activeSelf());
    EXPECT_EQ(d->ActionButtonText->text(), game::TranslationHelper::Instance().GetTextValue("strYes"));
    Shot("change_name_sure");
}

TEST_F(ChangeNameDialogTest, AFailedSendClosesAndKeepsTheStoredName) {
    StoreName({"Oldname", 0, "avatar_3"});
    ChangeNameDialogScript* d = Open();
    ASSERT_NE(d, nullptr);
    engine::Ref<ChangeNameDialogScript> ref(d);
    // Two equal entries lead to the final question; the click after the loop is the one that
    // sends.
    for (int i = 0; i < 2; ++i) {
        Type(d, "Marigold");
        d->OnActionButtonClicked();
    }
    d->OnActionButtonClicked();  // logged out: the backend call fails at once
    Settle();
    EXPECT_FALSE(ref);
    EXPECT_EQ(StoredName().Name, "Oldname");
    // A failed send must not use up the player's name change.
    EXPECT_EQ(StoredName().ChangeCount, 0);
    EXPECT_EQ(cancels, 0);
}

TEST_F(ChangeNameDialogTest, OfflineTheActionClosesWithoutChangingAnything) {
    ChangeNameDialogScript* d = Open();
    ASSERT_NE(d, nullptr);
    engine::Ref<ChangeNameDialogScript> ref(d);
    Type(d, "Marigold");
    // Goes offline after the dialog is open, so it is the click that meets the missing connection.
    // The fixture's TearDown puts the connection back.
    engine::net::Reachability::SetOnline(false);
    d->OnActionButtonClicked();
    Settle();
    EXPECT_FALSE(ref);
    EXPECT_EQ(StoredName().ChangeCount, 0);
}

TEST_F(ChangeNameDialogTest, CancelRunsTheCancelActionAndCloses) {
    ChangeNameDialogScript* d = Open();
    ASSERT_NE(d, nullptr);
    engine::Ref<ChangeNameDialogScript> ref(d);
    Press(d, "Holder/Panel/CloseBtn");
    Settle();
    EXPECT_FALSE(ref);
    EXPECT_EQ(cancels, 1);
}

}  // namespace
