#include "engine/io/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/engine/io/TempFolder.h"

namespace engine {
namespace {

using engine::testing::TempFolder;

TEST(DataFolderLockTest, OneHolderAtATimeAndTheRefusalNamesIt) {
    TempFolder dir;
    DataFolderLock first;
    ASSERT_TRUE(first.Acquire(dir.path()));
    DataFolderLock second;
    const io::IoResult refused = second.Acquire(dir.path());
    ASSERT_FALSE(refused);
    EXPECT_TRUE(DataFolderLock::InUse(refused));
    EXPECT_FALSE(DataFolderLock::Unsupported(refused));
    EXPECT_NE(refused.error.find("process " + std::to_string(getpid())), std::string::npos) << refused.error;
    EXPECT_FALSE(second.Held());

    // Handed on by a move, and free once its holder lets go.
    DataFolderLock moved = std::move(first);
    EXPECT_FALSE(first.Held());
    EXPECT_FALSE(second.Acquire(dir.path()));
    moved.Release();
    EXPECT_TRUE(second.Acquire(dir.path()));
    // A folder that is not there is neither in use nor unable to lock: the start fails on it.
    const io::IoResult missing = DataFolderLock().Acquire(dir / "missing");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(DataFolderLock::InUse(missing) || DataFolderLock::Unsupported(missing));
}

// A run killed with SIGKILL runs no clean-up: its lock must still not block the next start.
TEST(DataFolderLockTest, AHolderKilledWithSigkillLeavesTheFolderFree) {
    TempFolder dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock held;
        const char ok = held.Acquire(dir.path()) ? 'y' : 'n';
        [[maybe_unused]] const ssize_t n = write(ready[1], &ok, 1);
        for (;;) {
            pause();
        }
    }
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_EQ(ok, 'y');

    DataFolderLock next;
    const io::IoResult refused = next.Acquire(dir.path());
    EXPECT_NE(refused.error.find("process " + std::to_string(child)), std::string::npos) << refused.error;
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(next.Acquire(dir.path()));
}

}  // namespace
}  // namespace engine
