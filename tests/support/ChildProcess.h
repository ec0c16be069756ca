#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// A program started as a child process, its stdout and stderr read through one pipe. Waits are
// for something the child writes or for its end, each with a bound; the child is killed and
// reaped when the object dies.
class ChildProcess {
public:
    // `args` are the arguments after the program's own name.
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0 && m_output >= 0; }
    // Everything read so far.
    const std::string& Output() const { return m_text; }
    // The child closed its output: it has ended (or is ending).
    bool OutputEnded() const { return m_ended; }

    // Reads for this long, so the pipe never fills and stalls the child.
    void ReadFor(std::chrono::microseconds span);
    // Reads until `seen` holds for the output so far, the output ends or the bound passes;
    // whether it held.
    bool ReadUntil(const std::function<bool(const std::string&)>& seen, std::chrono::milliseconds bound);
    // A whole line holding `text` was read (from `from` on), within the bound.
    bool ReadUntilLine(std::string_view text, std::chrono::milliseconds bound, std::size_t from = 0);

    void Signal(int signal) const;
    // Reads until the output ends and reaps the child; its wait status, or none when it was
    // still running at the bound.
    std::optional<int> WaitForExit(std::chrono::milliseconds bound);
    // SIGKILL, then whatever the child wrote before it died. Gives the wait status.
    int KillAndReap();

private:
    // Waits up to `left` for output; false once the output has ended.
    bool ReadChunk(std::chrono::milliseconds left);

    pid_t m_pid = -1;
    int m_output = -1;
    bool m_ended = false;
    std::string m_text;
};

// Whether `text` holds a line with `part` in it, starting at `from`.
bool HasLineWith(const std::string& text, std::string_view part, std::size_t from = 0);

} // namespace testing_support
