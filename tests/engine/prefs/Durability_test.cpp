#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdint>

namespace {

using prefs_test::TempFolder;

// Runs body in a child process that is killed by SIGKILL: no destructor, close or checkpoint runs.
// Returns how the child ended.
template <class Body>
int RunKilledChild(Body body) {
    pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(3);  // body is expected to end in a kill
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

void ExpectKilled(int status) {
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(Durability, WriteSurvivesAKillRightAfterItReturns) {
    TempFolder folder;
    const auto path = eng::PreferenceStore::PathIn(folder.Path());

    int status = RunKilledChild([&] {
        eng::PreferenceStore store;
        if (!store.Open(path)) _exit(1);
        if (!store.SetInt("BestScore", 1234)) _exit(2);
        raise(SIGKILL);
    });
    ExpectKilled(status);

    eng::PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("BestScore", 0), 1234);
}

// The child reports each value only after SetInt returned; the parent kills it mid-stream at a
// moment the child does not choose. Whatever was acknowledged must be on disk.
TEST(Durability, EveryAcknowledgedWriteSurvivesAKillFromOutside) {
    TempFolder folder;
    const auto path = eng::PreferenceStore::PathIn(folder.Path());
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);

    pid_t pid = fork();
    if (pid == 0) {
        close(acks[0]);
        eng::PreferenceStore store;
        if (!store.Open(path)) _exit(1);
        for (int32_t i = 1;; ++i) {
            if (!store.SetInt("CountGames", i)) _exit(2);
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(4);
        }
    }
    close(acks[1]);
    int32_t lastAcked = 0;
    for (int n = 0; n < 50; ++n) ASSERT_EQ(read(acks[0], &lastAcked, sizeof lastAcked), (ssize_t)sizeof lastAcked);
    kill(pid, SIGKILL);
    int32_t value = 0;
    while (read(acks[0], &value, sizeof value) == sizeof value) lastAcked = value;  // drain what was sent
    close(acks[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ExpectKilled(status);

    eng::PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    // The child may have committed one more value it had no time to announce.
    int32_t stored = store.GetInt("CountGames", 0);
    EXPECT_GE(stored, lastAcked);
    EXPECT_LE(stored, lastAcked + 1);
}

}  // namespace
