/*
 * Starts a program with stdout and stderr joined in one pipe and gathers what it writes into one
 * text. Reading goes through ReadChunk, which also notes the end of the output; the timed waits
 * loop over it until a steady clock deadline. A positive m_pid means a child not yet reaped, and
 * reaping sets it back to -1 so the destructor leaves it alone.
 */
#include "support/ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace testing_support {

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args)
{
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // Actions run in the order added, so the write end is closed only after both streams are
    // copies of it.
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<std::string> texts{program.string()};
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into `texts`, which must stay unchanged until the spawn returns.
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, texts.front().c_str(), &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end, the pipe would never report its end.
    close(fds[1]);
    m_output = fds[0];
}

ChildProcess::~ChildProcess()
{
    if (m_pid > 0) KillAndReap();
    if (m_output >= 0) close(m_output);
}

bool ChildProcess::ReadChunk(std::chrono::milliseconds left)
{
    if (m_ended || m_output < 0) return false;
    pollfd wait{m_output, POLLIN, 0};
    // A negative timeout would make poll wait forever, hence the floor of 0.
    const int ready = poll(&wait, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
    if (ready <= 0) return true;
    char buffer[4096];
    const ssize_t count = read(m_output, buffer, sizeof buffer);
    if (count <= 0) {
        m_ended = true;
        return false;
    }
    m_text.append(buffer, static_cast<std::size_t>(count));
    return true;
}

void ChildProcess::ReadFor(std::chrono::microseconds span)
{
    const auto deadline = std::chrono::steady_clock::now() + span;
    for (auto now = std::chrono::steady_clock::now(); now < deadline; now = std::chrono::steady_clock::now())
        if (!ReadChunk(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now))) return;
}

bool ChildProcess::ReadUntil(const std::function<bool(const std::string&)>& seen, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!seen(m_text)) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        // The cast rounds down, so 0.4 ms left would poll with 0 and spin; the added millisecond
        // makes it 1.
        if (!ReadChunk(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) +
                       std::chrono::milliseconds(1)))
            return seen(m_text);
    }
    return true;
}

bool ChildProcess::ReadUntilLine(std::string_view text, std::chrono::milliseconds bound, std::size_t from)
{
    return ReadUntil([&](const std::string& output) { return HasLineWith(output, text, from); }, bound);
}

void ChildProcess::Signal(int signal) const
{
    // A pid of -1 would send the signal to every process this one may signal.
    if (m_pid > 0) kill(m_pid, signal);
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds bound)
{
    if (m_pid <= 0) return std::nullopt;
    ReadUntil([this](const std::string&) { return m_ended; }, bound);
    int status = 0;
    // Once the output has ended this blocks until the child exits. At the bound, WNOHANG gives 0
    // for a running child, so m_pid stays set and the destructor still reaps it.
    if (waitpid(m_pid, &status, m_ended ? 0 : WNOHANG) != m_pid) return std::nullopt;
    m_pid = -1;
    return status;
}

int ChildProcess::KillAndReap()
{
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    // What is left in the pipe; stops at its end or when nothing more is waiting.
    for (std::size_t before = std::string::npos; !m_ended && before != m_text.size();) {
        before = m_text.size();
        ReadChunk(std::chrono::milliseconds(0));
    }
    return status;
}

bool HasLineWith(const std::string& text, std::string_view part, std::size_t from)
{
    // A match counts only once a newline follows it: "ready" alone is no line yet, "ready\n" is.
    for (std::size_t at = text.find(part, from); at != std::string::npos; at = text.find(part, at + 1))
        if (text.find('\n', at + part.size()) != std::string::npos) return true;
    return false;
}

} // namespace testing_support
