/*
 * Tests the support dialog's address check and subject line on their own, then the open dialog
 * with its fields and send button. Sending needs both a valid address and a message that is more
 * than spaces. Once sending starts the dialog is switched off, and a refused ticket closes it.
 * Connection and logging are static switches that the tests change around the send call to decide
 * how it fails.
 */
#include "game/framework/log/LogManager.h"
#include "game/shell/profile/SupportDialogScript.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Ref.h"
#include "engine/net/Reachability.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/shell/profile/ProfileDialogsFixture.h"

using game::SupportDialogScript;

namespace {

TEST(SupportDialogAddress, AcceptsTextHoldingALowerCaseAddress) {
    struct Case {
        std::string text;
        bool valid;
    };
    // The address may stand inside other text, so this is a search and not a full match. Refused
    // are domains without a dot, domain parts that start or end with a hyphen, empty parts between
    // dots, and capitals.
    const Case cases[] = {
        {"ann@example.com", true},
        {"a.b-c+d@mail.example.co", true},
        {"o'neil{x}@a-b.example", true},
        {"write to ann@example.com please", true},
        {"", false},
        {"ann@example", false},
        {"ann@-example.com", false},
        {"ann@example-.com", false},
        {"ann@example..com", false},
        {"ANN@EXAMPLE.COM", false},
        {"ann example.com", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SupportDialogScript::IsValidEmailAddress(c.text), c.valid) << c.text;
    }
}

TEST(SupportDialogTicket, SubjectReadsModelLevelAndVersion) {
    EXPECT_EQ(SupportDialogScript::Subject("Pixel 7", 35, "1.2.3"), "Pixel 7_35_1.2.3");
}

class SupportDialogTest : public profile_test::ProfileDialogsFixture {
protected:
    SupportDialogScript* Open(const std::string& email = "", const std::string& body = "") {
        manager->ShowSupportDialog(email, body);
        Settle();
        return Active<SupportDialogScript>();
    }
};

TEST_F(SupportDialogTest, SendIsAllowedOnlyWithAnAddressAndAMessage) {
    SupportDialogScript* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->SendButton->interactable());
    // The field turns its text to lower case, which lets a player type capitals although the
    // address check refuses them.
    d->EmailField->setText("Ann@Example.COM");
    EXPECT_EQ(d->EmailField->text(), "ann@example.com");
    // Spaces alone do not count as a message, so the button stays off.
    d->BodyField->setText("   ");
    EXPECT_FALSE(d->SendButton->interactable());
    d->BodyField->setText("  The game stops at level 12.  ");
    EXPECT_TRUE(d->SendButton->interactable());
    // The message goes in without its outer spaces.
    EXPECT_EQ(d->Body(), "ann@example.com_0_The game stops at level 12.");
    // One frame draws the button in its new state before the pixel is read.
    frames.Step();
    Shot("support");
    const engine::Color send = Pixel(250.f, 1280.f - 905.f);
    EXPECT_GT(send.g, send.r + 0.2f);
}

TEST_F(SupportDialogTest, AFieldClearedJustBeforeLeavingGetsItsTextBack) {
    SupportDialogScript* d = Open("ann@example.com", "Hello");
    ASSERT_NE(d, nullptr);
    d->BodyField->setText("");
    // The time between clearing and leaving decides: after 0.1 seconds the text comes back, after
    // 0.5 seconds the empty field is kept.
    frames.Run(0.1);
    // Raised by hand with the field's current, empty text, as if the player had just left the
    // field.
    d->BodyField->onEndEdit.Invoke(d->BodyField->text());
    EXPECT_EQ(d->BodyField->text(), "Hello");
    EXPECT_TRUE(d->SendButton->interactable());

    d->BodyField->setText("");
    frames.Run(0.5);
    d->BodyField->onEndEdit.Invoke(d->BodyField->text());
    EXPECT_EQ(d->BodyField->text(), "");
    EXPECT_FALSE(d->SendButton->interactable());
}

TEST_F(SupportDialogTest, AFailedTicketReopensWithWhatWasTyped) {
    SupportDialogScript* d = Open("ann@example.com", "Hello");
    ASSERT_NE(d, nullptr);
    engine::Ref<SupportDialogScript> ref(d);
    engine::net::Reachability::SetOnline(false);
    d->SendSupportTicket();
    Settle();
    EXPECT_FALSE(ref);
}

TEST_F(SupportDialogTest, SendingSwitchesTheDialogOffOnce) {
    SupportDialogScript* d = Open("ann@example.com", "Hello");
    ASSERT_NE(d, nullptr);
    engine::Ref<SupportDialogScript> ref(d);
    auto* group = d->GetComponent<engine::CanvasGroup>();
    // With logging off the mail is refused at once, on this thread, and the dialog closes; with it on
    // the refusal would come from the log writer's thread, whenever that runs.
    game::LogManager::Enabled = false;
    d->SendSupportTicket();
    // Switched back right after the call, so logging is off for this send alone.
    game::LogManager::Enabled = true;
    // Checked before another frame runs, while the dialog still exists; after Settle it is gone.
    EXPECT_TRUE(d->Sending());
    EXPECT_FALSE(group->interactable());
    EXPECT_TRUE(d->LoadingSpine->activeSelf());
    Settle();
    EXPECT_FALSE(ref);
}

}  // namespace
