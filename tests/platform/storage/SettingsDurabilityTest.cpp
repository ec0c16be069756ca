#include "platform/storage/SqliteSettingsStore.h"
#include "support/ChildProcess.h"
#include "support/TestPaths.h"
#include "support/WriterValues.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

using namespace platform;
using namespace testing_support;

namespace {

// The writer tool as a child process whose acknowledgements are read from its output.
class WriterProcess {
public:
    WriterProcess(const std::filesystem::path& store, long long firstIndex)
        : m_child(ToolPath("settings_writer"), {store.string(), std::to_string(firstIndex)})
    {
    }

    bool Started() const { return m_child.Started(); }

    // Reads acknowledgements for the given time, so the pipe never fills and stalls the writer.
    void ReadFor(std::chrono::microseconds span) { m_child.ReadFor(span); }

    // Reads until the first acknowledgement (or the time-out), so the kill that follows lands
    // among writes rather than during start-up.
    void ReadUntilFirstAcknowledgement(std::chrono::milliseconds timeOut)
    {
        m_child.ReadUntil([](const std::string& text) { return text.find('\n') != std::string::npos; }, timeOut);
    }

    // SIGKILL, then whatever the writer had acknowledged before it died. Gives the wait status.
    int KillAndReap() { return m_child.KillAndReap(); }

    // Complete lines only: a number cut short by the kill was never acknowledged.
    std::vector<long long> Acknowledged() const
    {
        const std::string& text = m_child.Output();
        std::vector<long long> indices;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            indices.push_back(std::stoll(text.substr(start, end - start)));
        return indices;
    }

private:
    ChildProcess m_child;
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
