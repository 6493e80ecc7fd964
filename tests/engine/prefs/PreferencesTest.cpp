/*
 * Checks that preferences keep their values and types through a save and a reload, and that bad
 * files or failed saves lose nothing silently. The tests work in a temporary folder and usually
 * write with one Preferences object and read with a second, so what they see comes from disk and
 * not from memory. Loading happens in the constructor, which reports through LoadStatus and an
 * optional warning callback. Changes reach the file only through Save.
 */
#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

using testing::TempFolder;

TEST(PreferencesTest, ValuesSurviveSaveAndReload) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    {
        Preferences prefs(file);
        EXPECT_TRUE(prefs.LoadStatus().ok);
        prefs.SetInt("level", 12);
        prefs.SetInt("min", std::numeric_limits<int>::min());
        prefs.SetFloat("volume", 0.1f);
        // JSON has no number for NaN or infinity, so these two need a form of their own in the
        // file.
        prefs.SetFloat("broken", std::numeric_limits<float>::quiet_NaN());
        prefs.SetFloat("far", -std::numeric_limits<float>::infinity());
        prefs.SetString("last_log_file", "d2f0.zip");
        // Quotes, a newline and multi-byte UTF-8 must all come through JSON escaping unchanged.
        prefs.SetString("name", "Jos\xC3\xA9 \"quoted\"\n\xE2\x82\xA9");
        prefs.SetString("empty", "");
        prefs.SetString("temp", "gone soon");
        prefs.DeleteKey("temp");
        EXPECT_TRUE(prefs.IsDirty());
        const auto saved = prefs.Save();
        ASSERT_TRUE(saved.ok) << saved.error;
        EXPECT_FALSE(prefs.IsDirty());
    }
    Preferences reloaded(file);
    EXPECT_TRUE(reloaded.LoadStatus().ok) << reloaded.LoadStatus().message;
    EXPECT_EQ(12, reloaded.GetInt("level"));
    EXPECT_EQ(std::numeric_limits<int>::min(), reloaded.GetInt("min"));
    // Exact equality is meant: 0.1f has no exact binary value, so the file must hold enough digits
    // to give back the same float.
    EXPECT_EQ(0.1f, reloaded.GetFloat("volume"));
    // NaN is not equal to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(reloaded.GetFloat("broken")));
    EXPECT_EQ(-std::numeric_limits<float>::infinity(), reloaded.GetFloat("far"));
    EXPECT_EQ("d2f0.zip", reloaded.GetString("last_log_file"));
    EXPECT_EQ("Jos\xC3\xA9 \"quoted\"\n\xE2\x82\xA9", reloaded.GetString("name"));
    EXPECT_TRUE(reloaded.HasKey("empty"));
    EXPECT_FALSE(reloaded.HasKey("temp"));
    // Nine names were set and "temp" was deleted, which leaves eight.
    EXPECT_EQ(8u, reloaded.Keys().size());
}

TEST(PreferencesTest, TypesAndDefaults) {
    TempFolder dir;
    Preferences prefs(dir / "prefs.json");
    EXPECT_EQ(5, prefs.GetInt("missing", 5));
    EXPECT_EQ("dflt", prefs.GetString("missing", "dflt"));
    prefs.SetString("count", "3");
    EXPECT_EQ(-1, prefs.GetInt("count", -1));  // stored as text, not as an int
    EXPECT_EQ(0.5f, prefs.GetFloat("count", 0.5f));
    prefs.SetInt("count", 4);  // a new type replaces the old one
    EXPECT_EQ(4, prefs.GetInt("count"));
    // A name holds one type at a time, so after SetInt the text is gone and the default comes
    // back.
    EXPECT_EQ("", prefs.GetString("count"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("count"));
}

TEST(PreferencesTest, UnsavedChangesAreNotWritten) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    {
        Preferences prefs(file);
        prefs.SetInt("a", 1);
        ASSERT_TRUE(prefs.Save().ok);
        prefs.SetInt("a", 2);
        // The object goes out of scope with these changes pending; its destructor must not save
        // them.
        prefs.DeleteAll();
    }
    EXPECT_EQ(1, Preferences(file).GetInt("a"));
}

TEST(PreferencesTest, CorruptFileIsKeptAsideAndPreferencesStartEmpty) {
    // Besides broken syntax, these cover a wrong root, a wrong or absent version, a fraction and
    // 3000000000 (above the int maximum of 2147483647) as ints, one name under two types, wrong
    // value types and invalid UTF-8. One bad entry rejects the whole file.
    const std::string bad[] = {
        "not json at all",
        "",
        "[1, 2]",
        R"({"version": 2, "int": {"a": 1}})",
        R"({"int": {"a": 1}})",
        R"({"version": 1, "int": {"a": 1.5}})",
        R"({"version": 1, "int": {"a": 3000000000}})",
        R"({"version": 1, "int": {"a": 1}, "string": {"a": "x"}})",
        R"({"version": 1, "float": {"a": "fast"}})",
        R"({"version": 1, "string": []})",
        "{\"version\": 1, \"string\": {\"a\": \"\xFF\"}}",
        R"({"version": 1, "int": {"a": 1})",
    };
    for (const std::string& content : bad) {
        TempFolder dir;
        const auto file = dir / "prefs.json";
        testing::WriteAll(file, content);
        std::vector<std::string> warnings;
        // The callback runs inside the constructor, so the vector it captures has to exist first.
        Preferences prefs(file, [&](const std::string& w) { warnings.push_back(w); });

        EXPECT_FALSE(prefs.LoadStatus().ok) << content;
        EXPECT_TRUE(prefs.Keys().empty()) << content;
        ASSERT_EQ(1u, warnings.size()) << content;
        EXPECT_EQ(prefs.LoadStatus().message, warnings[0]);
        EXPECT_NE(warnings[0].find("corrupt"), std::string::npos) << warnings[0];

        const auto kept = testing::FilesStartingWith(dir.path(), "prefs.json.corrupt-");
        ASSERT_EQ(1u, kept.size()) << content;
        // The copy set aside must hold the original bytes, so that its content can still be
        // recovered by hand.
        EXPECT_EQ(content, testing::ReadAll(kept[0]));
        EXPECT_NE(warnings[0].find(kept[0].filename().string()), std::string::npos) << warnings[0];

        // After the bad file is moved away, its old name must be usable for a normal save.
        prefs.SetInt("fresh", 1);
        ASSERT_TRUE(prefs.Save().ok);
        Preferences reloaded(file);
        EXPECT_TRUE(reloaded.LoadStatus().ok);
        EXPECT_EQ(1, reloaded.GetInt("fresh"));
    }
}

TEST(PreferencesTest, SecondCorruptionKeepsBothCopies) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    testing::WriteAll(file, "garbage one");
    { Preferences prefs(file); }
    // The first load moved its file aside, so this writes a new one. The second copy needs a
    // different name, or it would replace the first.
    testing::WriteAll(file, "garbage two");
    { Preferences prefs(file); }
    EXPECT_EQ(2u, testing::FilesStartingWith(dir.path(), "prefs.json.corrupt-").size());
}

TEST(PreferencesTest, MissingFileIsAFirstStartNotAnError) {
    TempFolder dir;
    int warnings = 0;
    // Neither the file nor its folder exists yet; loading must accept that without a warning.
    Preferences prefs(dir / "sub/prefs.json", [&](const std::string&) { ++warnings; });
    EXPECT_TRUE(prefs.LoadStatus().ok);
    EXPECT_EQ(0, warnings);
    prefs.SetInt("a", 1);
    EXPECT_TRUE(prefs.Save().ok);  // creates the folder
    EXPECT_TRUE(std::filesystem::exists(dir / "sub/prefs.json"));
}

TEST(PreferencesTest, FailedSaveIsReportedAndChangesStayPending) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    // A file cannot replace a folder that has something in it, so Save is sure to fail, whatever
    // the user's rights.
    std::filesystem::create_directories(file / "blocker");  // the target is a non-empty folder
    Preferences prefs(file);
    EXPECT_FALSE(prefs.LoadStatus().ok);  // unreadable, but nothing to move aside
    prefs.SetInt("a", 1);
    const auto result = prefs.Save();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    // The failed save leaves the change in memory and still marked as unsaved, so a later Save can
    // try again.
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_EQ(1, prefs.GetInt("a"));
}

}  // namespace
}  // namespace engine
