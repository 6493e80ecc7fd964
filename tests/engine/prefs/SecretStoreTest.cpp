/*
 * Checks that secrets can be read back by later stores, do not appear as plain text on disk, and
 * are refused when the secrets file or the key has been changed. Most tests store a secret, alter
 * one of the two files directly, then open a new SecretStore on the same folder, so that nothing
 * held in memory can hide the change. A refused secret comes back without a value but with an
 * error text, while a missing one has neither.
 */
#include "engine/prefs/SecretStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

using testing::TempFolder;

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat st {};
    // EXPECT_EQ does not stop the function; if stat fails, the zeroed struct makes the result 0.
    EXPECT_EQ(0, stat(path.c_str(), &st));
    // Drops the file type bits and leaves the nine permission bits.
    return st.st_mode & 0777;
}

// Rewrites one stored secret's text in the secrets file.
void EditStored(const std::filesystem::path& file, const std::function<void(nlohmann::json&)>& edit) {
    auto root = nlohmann::json::parse(testing::ReadAll(file));
    // The callback gets a reference into root, so its edits are part of what is dumped below.
    edit(root["secrets"]);
    testing::WriteAll(file, root.dump());
}

TEST(SecretStoreTest, RoundTripAcrossInstancesWithAPrivateKeyFile) {
    TempFolder dir;
    {
        SecretStore store(dir.path());
        EXPECT_FALSE(store.GetSecret("token").value.has_value());
        EXPECT_TRUE(store.GetSecret("token").error.empty());
        ASSERT_TRUE(store.SetSecret("token", "s3cr3t-token-value").ok);
        ASSERT_TRUE(store.SetSecret("password", "hunter2").ok);
        EXPECT_EQ("hunter2", store.GetSecret("password").value);
    }
    EXPECT_EQ(0600u, ModeOf(dir / SecretStore::kKeyFileName));
    // Storing the first secret created the key file, which holds exactly 32 bytes.
    EXPECT_EQ(32u, std::filesystem::file_size(dir / SecretStore::kKeyFileName));
    const std::string onDisk = testing::ReadAll(dir / SecretStore::kSecretsFileName);
    EXPECT_EQ(std::string::npos, onDisk.find("s3cr3t"));
    EXPECT_EQ(std::string::npos, onDisk.find("hunter2"));

    SecretStore again(dir.path());
    EXPECT_EQ("s3cr3t-token-value", again.GetSecret("token").value);
    ASSERT_TRUE(again.DeleteSecret("token").ok);
    // A new store reads the folder again, which shows that the deletion was written without a
    // separate save.
    EXPECT_FALSE(SecretStore(dir.path()).HasSecret("token"));
    EXPECT_TRUE(SecretStore(dir.path()).HasSecret("password"));
}

TEST(SecretStoreTest, TamperedSecretReadsAsAbsentWithAnError) {
    TempFolder dir;
    {
        SecretStore store(dir.path());
        ASSERT_TRUE(store.SetSecret("token", "abc").ok);
        ASSERT_TRUE(store.SetSecret("other", "def").ok);
    }
    EditStored(dir / SecretStore::kSecretsFileName, [](nlohmann::json& secrets) {
        std::string text = secrets["token"];
        // The new character always differs from the old one: 'A' becomes 'B' and anything else
        // becomes 'A'. The length stays the same, so only the content is wrong.
        text[20] = text[20] == 'A' ? 'B' : 'A';
        secrets["token"] = text;
    });
    SecretStore store(dir.path());
    const auto token = store.GetSecret("token");
    EXPECT_FALSE(token.value.has_value());
    EXPECT_NE(token.error.find("authentication"), std::string::npos) << token.error;
    // Damage to one entry must not make the others unreadable.
    EXPECT_EQ("def", store.GetSecret("other").value);
}

TEST(SecretStoreTest, SwappedValuesDoNotReadUnderTheOtherName) {
    TempFolder dir;
    {
        SecretStore store(dir.path());
        ASSERT_TRUE(store.SetSecret("a", "value-a").ok);
        ASSERT_TRUE(store.SetSecret("b", "value-b").ok);
    }
    // Both values are intact and only their names change places, so reading can fail only if each
    // value is tied to the name it was stored under.
    EditStored(dir / SecretStore::kSecretsFileName,
               [](nlohmann::json& secrets) { std::swap(secrets["a"], secrets["b"]); });
    SecretStore store(dir.path());
    EXPECT_FALSE(store.GetSecret("a").value.has_value());
    EXPECT_FALSE(store.GetSecret("b").error.empty());
}

TEST(SecretStoreTest, LostOrReplacedKeyIsAnErrorThenAFreshKeyIsMade) {
    TempFolder dir;
    ASSERT_TRUE(SecretStore(dir.path()).SetSecret("token", "abc").ok);

    // This key has the right length but other content, so the fault shows only when a secret is
    // read.
    testing::WriteAll(dir / SecretStore::kKeyFileName, std::string(32, 'k'));
    EXPECT_FALSE(SecretStore(dir.path()).GetSecret("token").value.has_value());

    std::filesystem::remove(dir / SecretStore::kKeyFileName);
    std::vector<std::string> warnings;
    SecretStore store(dir.path(), [&](const std::string& w) { warnings.push_back(w); });
    // With secrets on disk but no key, reading must report the loss and not treat the secret as
    // one that was never set.
    const auto lost = store.GetSecret("token");
    EXPECT_FALSE(lost.value.has_value());
    EXPECT_NE(lost.error.find("key file"), std::string::npos) << lost.error;

    // Storing makes a new key, which cannot open the old secrets; the caller is told of this
    // through a warning.
    ASSERT_TRUE(store.SetSecret("token", "new").ok);
    EXPECT_FALSE(warnings.empty());
    EXPECT_EQ("new", SecretStore(dir.path()).GetSecret("token").value);
}

TEST(SecretStoreTest, DamagedKeyFileIsSetAsideWhenANewSecretIsStored) {
    TempFolder dir;
    // Five bytes cannot be a 32-byte key. The file is renamed, not overwritten, when a secret is
    // stored.
    testing::WriteAll(dir / SecretStore::kKeyFileName, "short");
    SecretStore store(dir.path());
    ASSERT_TRUE(store.SetSecret("token", "abc").ok);
    EXPECT_EQ(1u, testing::FilesStartingWith(dir.path(), "secrets.key.corrupt-").size());
    EXPECT_EQ("abc", SecretStore(dir.path()).GetSecret("token").value);
}

TEST(SecretStoreTest, WidenedKeyPermissionsAreNarrowedAgain) {
    TempFolder dir;
    ASSERT_TRUE(SecretStore(dir.path()).SetSecret("token", "abc").ok);
    // Lets group and others read the key. The next store must still use it, but set the mode back
    // to 0600 and warn once.
    chmod((dir / SecretStore::kKeyFileName).c_str(), 0644);
    std::vector<std::string> warnings;
    SecretStore store(dir.path(), [&](const std::string& w) { warnings.push_back(w); });
    EXPECT_EQ("abc", store.GetSecret("token").value);
    EXPECT_EQ(0600u, ModeOf(dir / SecretStore::kKeyFileName));
    EXPECT_EQ(1u, warnings.size());
}

TEST(SecretStoreTest, CorruptSecretsFileIsKeptAside) {
    TempFolder dir;
    ASSERT_TRUE(SecretStore(dir.path()).SetSecret("token", "abc").ok);
    // The key file stays good; only the JSON is cut off, so the store starts empty and can be
    // written again.
    testing::WriteAll(dir / SecretStore::kSecretsFileName, "{broken");
    std::vector<std::string> warnings;
    SecretStore store(dir.path(), [&](const std::string& w) { warnings.push_back(w); });
    EXPECT_FALSE(store.GetSecret("token").value.has_value());
    ASSERT_EQ(1u, warnings.size());
    EXPECT_NE(warnings[0].find("corrupt"), std::string::npos);
    EXPECT_EQ(1u, testing::FilesStartingWith(dir.path(), "secrets.json.corrupt-").size());
    ASSERT_TRUE(store.SetSecret("token", "again").ok);
    EXPECT_EQ("again", SecretStore(dir.path()).GetSecret("token").value);
}

}  // namespace
}  // namespace engine
