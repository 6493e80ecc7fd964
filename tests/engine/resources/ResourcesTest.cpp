/*
 * Checks how a resource name is turned into a file below one root folder and read as text. Fixture
 * tests get a fresh temporary folder, put files in it with Write, then build a Resources on root_
 * and compare what it finds. The root sits one level below that folder, so a test can place a file
 * just outside it and show that no name reaches it. The last test works on the environment instead
 * of on files.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the string must be writable and end
        // in them; base_ is taken only after the call.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "engine-resources-test-XXXXXX").string();
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        base_ = pattern;
        root_ = base_ / "assets";
        std::filesystem::create_directories(root_);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(base_, ec);
    }
    // With underRoot false the file lands beside the assets folder, not in it. An ofstream does
    // not create folders, so the parents are made first.
    void Write(const std::filesystem::path& relative, const std::string& content, bool underRoot = true) {
        const auto path = (underRoot ? root_ : base_) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    std::filesystem::path base_;
    std::filesystem::path root_;
};

TEST_F(ResourcesTest, FindsJsonThenTxtThenTheExactName) {
    Write("LevelData/Levels/12.json", "{\"level\":12}");
    // Level 12 exists with both extensions, so the JSON text must win; level 13 has only the .txt
    // to fall back on.
    Write("LevelData/Levels/12.txt", "text twelve");
    Write("LevelData/Levels/13.txt", "text thirteen");
    Write("Config/bad_words.json", "[]");
    Write("Notes/README", "plain");
    const Resources resources(root_);
    EXPECT_EQ("{\"level\":12}", resources.LoadText("LevelData/Levels/12"));
    EXPECT_EQ("text thirteen", resources.LoadText("LevelData/Levels/13"));
    EXPECT_EQ("[]", resources.LoadText("Config/bad_words.json"));
    EXPECT_EQ("plain", resources.LoadText("Notes/README"));
    EXPECT_EQ(root_ / "LevelData/Levels/12.json", resources.Find("LevelData/Levels/12"));
}

TEST_F(ResourcesTest, MissingResourceIsEmptyWithAReason) {
    std::filesystem::create_directories(root_ / "LevelData/Levels/14");  // a folder is not a text
    const Resources resources(root_);
    std::string error;
    EXPECT_FALSE(resources.LoadText("LevelData/Levels/99", &error).has_value());
    EXPECT_NE(error.find("LevelData/Levels/99"), std::string::npos) << error;
    EXPECT_FALSE(resources.LoadText("LevelData/Levels/14").has_value());
    EXPECT_FALSE(resources.Exists("LevelData/Levels/99"));
}

TEST_F(ResourcesTest, PathsThatEscapeTheFolderAreRefused) {
    Write("secret.json", "outside", false);
    Write("inner/ok.json", "inside");
    const Resources resources(root_);
    // secret.json really exists one level up, so "../secret" would find it if dots were followed.
    // "inner/.." never leaves the root but names the root itself, and is refused too.
    for (const char* path : {"../secret", "inner/../../secret", "..", "/etc/passwd", "",
                             "inner\\..\\..\\secret", "inner/..", "a/../../secret"}) {
        std::string error;
        EXPECT_FALSE(resources.LoadText(path, &error).has_value()) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    EXPECT_EQ("inside", resources.LoadText("inner/ok"));
    EXPECT_EQ("inside", resources.LoadText("./inner/ok"));
}

TEST_F(ResourcesTest, SymbolicLinksMayNotLeadOutside) {
    Write("secret.json", "outside", false);
    Write("real/level.json", "inside");
    // The name "link" holds no dots, so only resolving the link shows that its target is outside.
    // The alias folder resolves to a place under the root and stays readable.
    std::filesystem::create_symlink(base_ / "secret.json", root_ / "link.json");
    std::filesystem::create_directory_symlink(root_ / "real", root_ / "alias");
    const Resources resources(root_);
    std::string error;
    EXPECT_FALSE(resources.LoadText("link", &error).has_value());
    EXPECT_NE(error.find("out of the assets folder"), std::string::npos) << error;
    EXPECT_EQ("inside", resources.LoadText("alias/level"));
}

TEST_F(ResourcesTest, ByteOrderMarkIsDropped) {
    Write("Localization/en.json", "\xEF\xBB\xBF{\"a\":1}");
    EXPECT_EQ("{\"a\":1}", Resources(root_).LoadText("Localization/en"));
}

TEST(ResourcesRootTest, OverrideThenProjectRootThenNextToTheExecutable) {
    EXPECT_EQ(std::filesystem::path("/opt/game/assets"), Resources::DefaultAssetsRoot("/opt/game/assets"));
    const char* saved = std::getenv("PROJECT_ROOT");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string savedValue = saved ? saved : "";
    setenv("PROJECT_ROOT", "/src/project", 1);
    EXPECT_EQ(std::filesystem::path("/src/project/assets"), Resources::DefaultAssetsRoot());
    unsetenv("PROJECT_ROOT");
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    // Two steps up from the executable: /x/bin/game gives /x/assets.
    EXPECT_EQ((exe.parent_path().parent_path() / "assets").lexically_normal(),
              Resources::DefaultAssetsRoot());
    if (saved)
        setenv("PROJECT_ROOT", savedValue.c_str(), 1);
}

}  // namespace
}  // namespace engine
