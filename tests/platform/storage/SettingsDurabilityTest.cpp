#include "platform/storage/SqliteSettingsStore.h"
#include "support/TestPaths.h"
#include "support/WriterValues.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

extern char** environ;

using namespace platform;
using namespace testing_support;

namespace {

// The writer tool as a child process whose acknowledgements are read from a pipe.
class WriterProcess {
public:
    WriterProcess(const std::filesystem::path& store, long long firstIndex)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::string tool = ToolPath("settings_writer").string();
        std::string file = store.string();
        std::string first = std::to_string(firstIndex);
        char* args[] = {tool.data(), file.data(), first.data(), nullptr};
        if (posix_spawn(&m_pid, tool.c_str(), &actions, nullptr, args, environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        m_output = fds[0];
    }

    ~WriterProcess()
    {
        if (m_pid > 0)
            KillAndReap();
        if (m_output >= 0)
            close(m_output);
    }

    bool Started() const { return m_pid > 0 && m_output >= 0; }

    // Reads acknowledgements for the given time, so the pipe never fills and stalls the writer.
    void ReadFor(std::chrono::microseconds span)
    {
        auto deadline = std::chrono::steady_clock::now() + span;
        for (;;) {
            auto now = std::chrono::steady_clock::now();
            if (now >= deadline)
                return;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
            pollfd wait {m_output, POLLIN, 0};
            if (poll(&wait, 1, static_cast<int>(left.count())) > 0 && !ReadChunk())
                return;
        }
    }

    // Reads until the first acknowledgement (or the time-out), so the kill that follows lands
    // among writes rather than during start-up.
    void ReadUntilFirstAcknowledgement(std::chrono::milliseconds timeOut)
    {
        auto deadline = std::chrono::steady_clock::now() + timeOut;
        while (m_text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
            ReadFor(std::chrono::milliseconds(1));
    }

    // SIGKILL, then whatever the writer had acknowledged before it died. Gives the wait status.
    int KillAndReap()
    {
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        while (ReadChunk()) {
        }
        return status;
    }

    // Complete lines only: a number cut short by the kill was never acknowledged.
    std::vector<long long> Acknowledged() const
    {
        std::vector<long long> indices;
        std::size_t start = 0;
        for (std::size_t end; (end = m_text.find('\n', start)) != std::string::npos; start = end + 1)
            indices.push_back(std::stoll(m_text.substr(start, end - start)));
        return indices;
    }

private:
    bool ReadChunk()
    {
        char buffer[4096];
        ssize_t count = read(m_output, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        m_text.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_text;
};

} // namespace

TEST(SettingsDurability, KilledWriterNeverLosesAnAcknowledgedWriteOrTearsAValue)
{
    TempDir dir;
    const auto file = dir.Path() / SqliteSettingsStore::kFileName;
    const unsigned seed = std::random_device {}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicros(0, 40000);

    long long nextIndex = 0;
    long long highestAcknowledged = -1;
    std::vector<long long> acknowledged;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        WriterProcess writer(file, nextIndex);
        ASSERT_TRUE(writer.Started());
        // Odd rounds kill among writes; even rounds anywhere, start-up included.
        if (round % 2 == 1)
            writer.ReadUntilFirstAcknowledgement(std::chrono::seconds(5));
        writer.ReadFor(std::chrono::microseconds(killAfterMicros(random)));
        int status = writer.KillAndReap();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended on its own, status " << status;

        auto fresh = writer.Acknowledged();
        acknowledged.insert(acknowledged.end(), fresh.begin(), fresh.end());
        if (!fresh.empty())
            highestAcknowledged = std::max(highestAcknowledged, fresh.back());

        auto store = SqliteSettingsStore::Open(file);
        ASSERT_NE(store, nullptr);
        for (long long index : acknowledged)
            ASSERT_TRUE(store->GetString(WriterKey(index)) == WriterValue(index)) << "index " << index;
        EXPECT_GE(store->GetInt64(kWriterLastKey, -1), highestAcknowledged);
        // Writes the kill cut short may or may not be there, but never half there.
        for (long long index = highestAcknowledged + 1; index < highestAcknowledged + 4; ++index) {
            if (store->HasKey(WriterKey(index))) {
                ASSERT_TRUE(store->GetString(WriterKey(index)) == WriterValue(index)) << "index " << index;
            }
        }
        // The next writer rewrites from the first unacknowledged index, so every key it
        // overwrote gets the same value again.
        nextIndex = highestAcknowledged + 1;
    }
    EXPECT_GE(acknowledged.size(), 15u) << "the writer hardly ran; the test showed nothing";
}
