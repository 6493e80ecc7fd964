/*
 * Feeds hand-written backend replies to the login and server time commands and checks what the
 * account, inventory, level and clock services hold afterwards. A test builds a batch of one
 * command with One; Apply prepares it, wraps the result text as the reply to command 0 and has it
 * consumed, so nothing goes over the network. One reply can land in several places, such as the
 * account helper, the essential data, the persister and a static of BackendCaller, and the tests
 * look at each place that matters. Within a test the services keep their state from one Apply to
 * the next, so the order of the replies counts.
 */
#include <gtest/gtest.h>

#include "game/framework/datastore/Services.h"
#include "game/framework/net/BackendCaller.h"
#include "game/framework/prefs/StoredPrefs.h"
#include "game/services/SessionDataHelper.h"
#include "game/services/account/EssentialDataHelper.h"
#include "game/services/account/UserAccountHelper.h"
#include "game/services/commands/GetServerTimeCommand.h"
#include "game/services/commands/MobileInitCommand.h"
#include "game/services/inventory/InventoryHelper.h"
#include "game/services/persistence/DataPersisterTypes.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/services/progress/UserLevelDataHelper.h"
#include "game/services/time/TimeHelper.h"
#include "tests/services/commands/CommandRepliesFixture.h"

namespace commands_test {
namespace {

using game::HelperLocator;
using game::MobileInitCommand;

// The user's meta and fb_profile are JSON texts inside the JSON. The raw strings keep their
// backslashes, so the outer parse yields a plain text that has to be parsed a second time to reach
// the nick. `nick` is pasted in as it is and must hold no quote or backslash.
std::string Login(const std::string& nick, const std::string& extra = "") {
    const std::string meta =
        R"({\"nick\":\")" + nick + R"(\",\"nickname_change_count\":2,\"avatar\":\"owl\"})";
    return R"({"token":"t-1","user":{"id":7,"crm_id":"c7","created_at":99,"fb_id":"0","meta":")" + meta +
           R"(","fb_profile":"{\"first_name\":\"Ann\"}"},"new_user":true,"is_device_banned":"True","ts":1700000000)" +
           extra + "}";
}

class AccountCommandsTest : public CommandRepliesFixture {};

TEST_F(AccountCommandsTest, ALoginReplySetsTheIdentityNameAndClock) {
    auto& account = HelperLocator::UserAccountHelper();
    account.Init();
    Apply(One<MobileInitCommand>(), Login("Robin"));
    EXPECT_EQ(account.GetUserId(), 7);
    EXPECT_EQ(account.GetToken(), "t-1");
    EXPECT_EQ(account.GetCrmId(), "c7");
    // The login has to reach this static as well as the helper, since the two hold the token
    // separately.
    EXPECT_EQ(game::BackendCaller::_token, "t-1");
    // The three values come out of the nested meta text: nick, nickname_change_count and avatar.
    auto name = HelperLocator::GetIDataPersister().GetNameData();
    EXPECT_EQ(name, game::NameData("Robin", 2, "owl"));
    EXPECT_EQ(HelperLocator::GetIDataPersister().GetFacebookFirstName(), "Ann");
    // Only the exact text "true" bans.
    EXPECT_FALSE(HelperLocator::EssentialDataHelper().GetIsDeviceBanned());
    EXPECT_EQ(HelperLocator::EssentialDataHelper().GetUserToken(), "t-1");
    EXPECT_EQ(HelperLocator::SessionDataHelper().UserCreatedAt, 99);
    // The reply's ts becomes the server clock. The match is exact, so it holds only while that
    // clock has not moved on between the reply and this read.
    EXPECT_EQ(game::TimeHelper::ToTimeStamp(game::TimeHelper::GetServerTimeUTC()), 1700000000);
    // The token is kept protected, never in the clear.
    EXPECT_EQ(game::StoredPrefs::GetString("user_token"), "");
}

TEST_F(AccountCommandsTest, DefaultNicksAreNoNames) {
    // Each pair is the nick in the reply and the name expected in the store. "Player" with five
    // digits counts as a default and is stored as no name; four digits or five letters miss that
    // pattern and are kept.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Player12345", ""}, {"Player1234", "Player1234"}, {"PlayerABCDE", "PlayerABCDE"}, {"Lark", "Lark"}};
    for (const auto& [nick, name] : cases) {
        // The services are not restarted between cases, so each later case also shows that a reply
        // replaces the name stored before it.
        Apply(One<MobileInitCommand>(), Login(nick));
        EXPECT_EQ(HelperLocator::GetIDataPersister().GetNameData().Name, name) << nick;
    }
}

TEST_F(AccountCommandsTest, ARegistrationAnsweredForAnOlderPlayerOnlyTakesTheId) {
    // Init is left out here on purpose of the last check: it writes an account record of its own,
    // as the record test further down shows, and the record could then not be null.
    auto& account = HelperLocator::UserAccountHelper();
    Apply(
        One<MobileInitCommand>(),
        R"({"token":"t-2","user":{"id":9,"crm_id":"c9","meta":"{\"nick\":\"Old\"}"},"new_user":false,"ts":5})");
    EXPECT_EQ(account.GetUserId(), 9);
    EXPECT_EQ(account.GetCrmId(), "");
    EXPECT_EQ(HelperLocator::GetIDataPersister().GetNameData().Name, "");
    EXPECT_TRUE(
        game::Services::GetDataService().GetValue(game::DataStoreKey::BackendIntegrationData).IsNull());
}

TEST_F(AccountCommandsTest, AnInvalidTokenRefusalForgetsTheIdentityAndKeepsEveryLocalRecord) {
    auto& account = HelperLocator::UserAccountHelper();
    auto& inventory = HelperLocator::InventoryHelper();
    Apply(One<MobileInitCommand>(), Login("Robin"));
    // A failed reply alone does not drop the identity. With the reason "expired" the id stays 7 in
    // both helpers.
    Apply(One<MobileInitCommand>(), R"({"reason":"expired"})", false);
    EXPECT_EQ(account.GetUserId(), 7);
    EXPECT_EQ(HelperLocator::EssentialDataHelper().GetUserId(), 7);

    // A reply without a token keeps the one held.
    Apply(One<MobileInitCommand>(), R"({"user":{"id":7,"crm_id":"c7"}})");
    EXPECT_EQ(account.GetToken(), "t-1");

    // Gives each local store something to lose before the refusal: a balance, an item count, a
    // passed level and a preference.
    inventory.SetBalance(640, false);
    inventory.SetInventoryItemCount(game::InventoryItemType::Hammer, 3);
    // Clears the marks left by setting the count, so the hammer's mark found after the refusal can
    // only come from the refusal. Level 1 is stored as synced just below for the same reason.
    inventory.ResetInventoryDelta();
    game::UserLevelDataHelper::SetDataOfLevel(1, game::UserLevelData(1, 3, 900, true, true, true), true);
    game::StoredPrefs::SetInt("firstPlay", 1);

    // This reason does end the identity: the id goes back to 0 and the token to an empty text in
    // every holder checked below.
    Apply(One<MobileInitCommand>(), R"({"reason":"Invalid Token."})", false);
    EXPECT_EQ(account.GetUserId(), 0);
    EXPECT_EQ(account.GetToken(), "");
    EXPECT_EQ(game::BackendCaller::_token, "");
    EXPECT_EQ(HelperLocator::EssentialDataHelper().GetUserId(), 0);
    EXPECT_EQ(HelperLocator::EssentialDataHelper().GetUserToken(), "");
    // Nothing local is wiped, and every record is marked to go up to the next account.
    EXPECT_FALSE(game::DataService::PreventSave());
    EXPECT_EQ(inventory.GetBalance(), 640);
    EXPECT_EQ(inventory.GetInventoryItemCount(game::InventoryItemType::Hammer), 3);
    EXPECT_TRUE(HelperLocator::GetIDataPersister().GetInventoryDelta()[game::InventoryItemType::Hammer]);
    const auto level = game::UserLevelDataHelper::GetDataOfLevel(1);
    EXPECT_TRUE(level.IsPassed);
    EXPECT_FALSE(level.IsSynced);
    EXPECT_EQ(game::StoredPrefs::GetInt("firstPlay"), 1);
}

TEST_F(AccountCommandsTest, AServerTimeFromAnEarlierFocusSessionIsIgnored) {
    // Built before the focus id is raised. Apply prepares the batch only after the raise, so the
    // command has to remember the id from its construction for the reply to be recognised as late.
    auto late = One<game::GetServerTimeCommand>();
    HelperLocator::SessionDataHelper().FocusSessionId += 1;
    Apply(late, R"({"ts":1600000000})");
    EXPECT_NE(game::TimeHelper::ToTimeStamp(game::TimeHelper::GetServerTimeUTC()), 1600000000);
    // The same reply given to a command built after the raise is accepted, so the session decides
    // and not the time value.
    Apply(One<game::GetServerTimeCommand>(), R"({"ts":1600000000})");
    EXPECT_EQ(game::TimeHelper::ToTimeStamp(game::TimeHelper::GetServerTimeUTC()), 1600000000);
}

TEST_F(AccountCommandsTest, TheAccountRecordKeepsItsAbsentMembersAndNoClearToken) {
    auto& account = HelperLocator::UserAccountHelper();
    account.Init();
    auto& store = game::Services::GetDataService();
    // Init alone leaves a record in the store, and it must read back equal to a default one, with
    // absent members still absent.
    auto stored = game::DataPersisterTypes::Binder().FromValue<game::BackendIntegrationData>(
        store.GetValue(game::DataStoreKey::BackendIntegrationData));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.value(), game::BackendIntegrationData{});

    account.SetUserId(5);
    account.SetToken("secret");
    account.SaveBackendData(false);
    auto saved = game::DataPersisterTypes::Binder().FromValue<game::BackendIntegrationData>(
        store.GetValue(game::DataStoreKey::BackendIntegrationData));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->UserId, 5);
    // The helper was given "secret", yet the record's token stays empty. The crm id was never set
    // and must come back as absent, not as an empty text.
    EXPECT_EQ(saved->Token, "");
    EXPECT_FALSE(saved->CrmId.has_value());
    // A clear token left in the record by an older build is still read.
    game::BackendIntegrationData old{7, "clear", std::string("c")};
    // Takes away the protected copy of "secret" first. If it stayed, the next Init could find a
    // token there and the one in the record would prove nothing.
    game::StoredPrefs::DeleteProtected(game::UserAccountHelper::kProtectedTokenName);
    store.SetValue(game::DataStoreKey::BackendIntegrationData,
                   game::DataPersisterTypes::Binder().ToValue(old));
    account.Init();
    EXPECT_EQ(account.GetToken(), "clear");
    EXPECT_EQ(account.GetCrmId(), "c");
}

TEST_F(AccountCommandsTest, NameRules) {
    auto& account = HelperLocator::UserAccountHelper();
    // Three is the shortest length accepted. The single accented letter below is too short whether
    // its one character or its two UTF-8 bytes are counted.
    EXPECT_FALSE(account.IsNameLengthValid("ab"));
    EXPECT_TRUE(account.IsNameLengthValid("abc"));
    EXPECT_FALSE(account.IsNameLengthValid("é"));
    EXPECT_TRUE(account.CanChangeName());
    // The second value is the number of changes made, the login's nickname_change_count. A count
    // of 1 already closes the name to further changes.
    HelperLocator::GetIDataPersister().SetNameData(game::NameData("Kit", 1, ""), false);
    EXPECT_FALSE(account.CanChangeName());
    // True asks for the player's own default name and false for another player's; the leaderboard
    // test expects the same two names in rows without a nick.
    EXPECT_EQ(account.GetDefaultName(true), "Player");
    EXPECT_EQ(account.GetDefaultName(false), "Quenby");
}

}  // namespace
}  // namespace commands_test
