/*
 * Tests file helpers and the choice of data folder against the real file system and the real
 * environment. The write tests work in a temporary folder and follow one pattern: write, read
 * back, then count the entries, since an atomic write must leave neither a half-written target nor
 * its temporary file. Failures are provoked with real obstacles such as a file size limit or a
 * folder in the way. Umask, limits, signal handlers and environment variables belong to the whole
 * process, so tests that change them put them back.
 */
#include "engine/io/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/DataFolder.h"
#include "tests/engine/io/TempFolder.h"

namespace engine::io {
namespace {

using engine::testing::TempFolder;

// Counts direct entries, hidden ones included, so a temporary file left beside its target makes
// the number one too high.
size_t EntryCount(const std::filesystem::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

// A failed read is recorded with its error and the value is returned all the same, so the caller's
// comparison still runs.
std::string Read(const std::filesystem::path& path) {
    auto result = ReadFileText(path);
    EXPECT_TRUE(result.ok) << result.error;
    return result.value;
}

TEST(FilesTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    ASSERT_TRUE(WriteFileAtomic(file, std::string_view("first")).ok);
    ASSERT_TRUE(WriteFileAtomic(file, std::string_view("second, longer")).ok);
    EXPECT_EQ("second, longer", Read(file));
    EXPECT_EQ(1u, EntryCount(dir.path()));

    // The zero byte and 255 would be damaged by anything that treated the content as text.
    const Bytes binary = {0, 1, 2, 255};
    ASSERT_TRUE(WriteFileAtomic(dir / "data.bin", binary).ok);
    EXPECT_EQ(binary, ReadFileBytes(dir / "data.bin").value);
}

TEST(FilesTest, AtomicWriteAppliesTheModeWhateverTheUmask) {
    TempFolder dir;
    // With a umask of 0 nothing is masked away, so 0600 can only come from the requested mode. The
    // old umask returns before the first check that could leave the test.
    const mode_t old = umask(0);
    const IoResult result = WriteFileAtomic(dir / "key", std::string_view("k"), {.mode = 0600});
    umask(old);
    ASSERT_TRUE(result.ok) << result.error;
    struct stat st {};
    ASSERT_EQ(0, stat((dir / "key").c_str(), &st));
    // Masks off the file type bits, which st_mode holds beside the permissions.
    EXPECT_EQ(0600u, st.st_mode & 0777);
}

TEST(FilesTest, FailedRenameKeepsTheTargetAndRemovesTheTemporaryFile) {
    TempFolder dir;
    // A non-empty folder cannot be renamed over.
    const auto target = dir / "save.dat";
    std::filesystem::create_directory(target);
    ASSERT_TRUE(WriteFileAtomic(target / "inner", std::string_view("old")).ok);

    const IoResult result = WriteFileAtomic(target, std::string_view("new"));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("save.dat"), std::string::npos) << result.error;
    EXPECT_EQ("old", Read(target / "inner"));
    // The one entry is the target folder itself; a second would be the temporary file.
    EXPECT_EQ(1u, EntryCount(dir.path()));
}

TEST(FilesTest, FailedWriteKeepsTheOldFile) {
    TempFolder dir;
    const auto file = dir / "save.dat";
    ASSERT_TRUE(WriteFileAtomic(file, std::string_view("old content")).ok);

    // Limit the size of files this process may write, so the write fails half-way (as on a full disk).
    rlimit saved{};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write return an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit goes down. A process may raise that again up to the hard limit, which
    // the restore below relies on. The 4096 bytes written are far above 64.
    limited.rlim_cur = 64;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limited));
    const IoResult result = WriteFileAtomic(file, std::string(4096, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ("old content", Read(file));
    EXPECT_EQ(1u, EntryCount(dir.path()));
}

TEST(FilesTest, MissingFolders) {
    TempFolder dir;
    const auto nested = dir / "a/b/file.txt";
    const IoResult refused = WriteFileAtomic(nested, std::string_view("x"));
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.NotFound()) << refused.error;
    // The same write passes once it may create folders, and makes both missing levels, a and a/b.
    ASSERT_TRUE(WriteFileAtomic(nested, std::string_view("x"), {.createFolders = true}).ok);
    EXPECT_EQ("x", Read(nested));
}

TEST(FilesTest, ReadErrors) {
    TempFolder dir;
    const auto missing = ReadFileBytes(dir / "none");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.NotFound());
    EXPECT_NE(missing.error.find("none"), std::string::npos);
    // A folder exists but cannot be read as a file, so this failure must not look like a missing
    // file.
    const auto folder = ReadFileText(dir.path());
    EXPECT_FALSE(folder.ok);
    EXPECT_FALSE(folder.NotFound());
}

TEST(FilesTest, CopyFile) {
    TempFolder dir;
    ASSERT_TRUE(WriteFileAtomic(dir / "a", std::string_view("content")).ok);
    ASSERT_TRUE(WriteFileAtomic(dir / "b", std::string_view("older")).ok);
    ASSERT_TRUE(CopyFile(dir / "a", dir / "b").ok);
    EXPECT_EQ("content", Read(dir / "b"));
    // A missing source is reported without harm to the target, which keeps the content of the
    // earlier copy.
    const IoResult missing = CopyFile(dir / "none", dir / "b");
    EXPECT_TRUE(missing.NotFound());
    EXPECT_EQ("content", Read(dir / "b"));
}

// Sets an environment variable, or removes it when the value is null, and restores the earlier
// state on destruction. Objects for the same name must end in reverse order of creation, as nested
// scopes do, or an outer value is lost.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string before the change, because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name))
            saved_ = old, had_ = true;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (had_) {
            setenv(name_, saved_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object.
    const char* name_;
    std::string saved_;
    // Tells a variable that was set to an empty text from one that was not set; saved_ is empty in
    // both cases.
    bool had_ = false;
};

TEST(DataFolderTest, ResolvesFromTheEnvironmentUnlessOverridden) {
    // Must come first: while this variable is set, looking up the default folder ends the process.
    ScopedEnv allowed(DataFolder::kForbidDefaultVariable, nullptr);
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(std::filesystem::path("/data/xdg/game"), DataFolder::DefaultPath("game"));
        // The override is the root as it stands; the game's name is not appended to it.
        EXPECT_EQ(std::filesystem::path("/tmp/override"),
                  DataFolder::Resolve("game", "/tmp/override").Root());
    }
    {
        // A relative XDG_DATA_HOME is invalid and ignored.
        ScopedEnv xdg("XDG_DATA_HOME", "relative");
        EXPECT_EQ(std::filesystem::path("/home/player/.local/share/game"), DataFolder::DefaultPath("game"));
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(std::filesystem::path("/home/player/.local/share/game"), DataFolder::Resolve("game").Root());
}

// What keeps every test program off the player's own folder.
TEST(DataFolderTest, TheLookUpEndsTheProcessWhileForbidden) {
    ScopedEnv forbidden(DataFolder::kForbidDefaultVariable, "1");
    // The look-up runs in a child process, so only that one dies, and the message is matched
    // against what it wrote to standard error.
    EXPECT_DEATH(DataFolder::DefaultPath("game"), "default data folder of game was looked up");
    // An override needs no look-up, so this call returns even while the default is forbidden.
    EXPECT_EQ(std::filesystem::path("/tmp/override"), DataFolder::Resolve("game", "/tmp/override").Root());
}

TEST(DataFolderTest, CreateMakesNestedFolders) {
    TempFolder dir;
    const DataFolder folder(dir / "x/y/game");
    ASSERT_TRUE(folder.Create().ok);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Root()));
    EXPECT_EQ(dir / "x/y/game/prefs.json", folder.PathOf("prefs.json"));
    // A regular file now stands where a parent folder would be needed, so creating file/sub has to
    // fail.
    ASSERT_TRUE(WriteFileAtomic(dir / "file", std::string_view("")).ok);
    EXPECT_FALSE(DataFolder(dir / "file/sub").Create().ok);
}

// The folder as a kill in the middle of atomic writes leaves it: every temporary file goes at the next
// start, whoever wrote it, and nothing else does.
TEST(DataFolderTest, AStartRemovesEveryTemporaryFileOfAnInterruptedWrite) {
    TempFolder dir;
    const DataFolder folder(dir.path());
    // These share one form: a leading dot, a name, then .tmp- and exactly six letters or digits at
    // the end.
    const std::vector<std::string> stale = {".prefs.json.tmp-Ab12Cd", ".notifications.json.tmp-000000",
                                            "..write-check.tmp-zZ9yY8", ".persist.dat.tmp-abcdef"};
    // Each near miss but the first breaks one part of that form: no name, no leading dot, three
    // characters instead of six, more text after the six.
    const std::vector<std::string> kept = {"prefs.json", ".tmp-abcdef", "notes.tmp-abcdef", ".x.tmp-abc",
                                           ".prefs.json.tmp-Ab12Cd.old"};
    for (const auto& name : stale) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the clean-up runs.
        std::ofstream(dir / name) << "half";
    }
    for (const auto& name : kept) {
        std::ofstream(dir / name) << "mine";
    }
    // The name fits the form, but this is a folder: it must stay and must not be counted in the
    // four removals.
    std::filesystem::create_directory(dir / ".folder.tmp-abcdef");
    EXPECT_EQ(static_cast<int>(stale.size()), folder.RemoveStaleTemporaryFiles());
    for (const auto& name : stale) {
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    }
    for (const auto& name : kept) {
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / ".folder.tmp-abcdef"));
}

}  // namespace
}  // namespace engine::io
