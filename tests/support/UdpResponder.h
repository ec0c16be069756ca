#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace testing_support {

// Answers each datagram on a loopback UDP port with whatever `answer` makes of it (nothing
// for none), or with every datagram a script gives, in order. Stands in for a network-time
// server, or for one with someone else on the path.
class UdpResponder {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Answer = std::function<std::optional<Bytes>(const Bytes& request)>;
    using Script = std::function<std::vector<Bytes>(const Bytes& request)>;

    explicit UdpResponder(Answer answer);
    explicit UdpResponder(Script script);
    ~UdpResponder();
    UdpResponder(const UdpResponder&) = delete;
    UdpResponder& operator=(const UdpResponder&) = delete;

    std::uint16_t Port() const { return m_port; }
    int Requests() const { return m_requests; }

private:
    void Serve();

    Script m_script;
    int m_fd = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

} // namespace testing_support
