/*
 * Fetches the time from an SNTP server on a detached worker thread. Start fixes the deadline, then
 * the worker resolves the host, connects a UDP socket to the first address that accepts, sends one
 * request and leaves the wait for a matching reply to SntpReplyWait. The worker and the returned
 * SntpQuery share one State, which lives as long as either of them holds it. A failed step ends
 * the exchange with an empty reply, so the caller sees a finished query without a result.
 */
#include "platform/net/SntpClient.h"

#include "platform/net/HostNames.h"
#include "platform/net/SntpReplyWait.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Owns one descriptor and closes it on every return path. Copying is deleted because two owners
// would close the same number twice.
class Socket {
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

struct AddressListDeleter {
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};
using AddressList = std::unique_ptr<addrinfo, AddressListDeleter>;

// Null when the name is turned down as reserved or the lookup fails. AF_UNSPEC lets IPv4 and IPv6
// addresses both come back.
AddressList Resolve(const SntpSettings& settings)
{
    if (IsReservedInvalidName(settings.host)) return nullptr;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string port = std::to_string(settings.port);
    if (getaddrinfo(settings.host.c_str(), port.c_str(), &hints, &found) != 0) return nullptr;
    return AddressList(found);
}

// Connecting a UDP socket sends nothing: it fixes the peer, so the kernel passes on datagrams from
// that address only. Success therefore shows a usable route, not a listening server.
std::unique_ptr<Socket> ConnectTo(const addrinfo* addresses)
{
    for (const addrinfo* address = addresses; address; address = address->ai_next) {
        auto socket = std::make_unique<Socket>(::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC,
                                                        address->ai_protocol));
        if (socket->Valid() && ::connect(socket->Fd(), address->ai_addr, address->ai_addrlen) == 0)
            return socket;
    }
    return nullptr;
}

// One wait of at most `wait` for a datagram on the connected socket. ppoll takes the wait to
// the nanosecond, where a receive time-out would round it up to the kernel's tick.
SntpReplyWait::Receive ReceiveWithin(int fd, SteadyClock::duration wait, std::vector<std::uint8_t>& datagram)
{
    // timespec wants whole seconds and the rest apart: 2.5 s becomes tv_sec 2 and tv_nsec
    // 500,000,000.
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
    timespec timeout{};
    timeout.tv_sec = static_cast<time_t>(nanoseconds / 1'000'000'000);
    timeout.tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000);
    pollfd waiting{fd, POLLIN, 0};
    const int ready = ::ppoll(&waiting, 1, &timeout, nullptr);
    // A signal counts as a time-out, because the caller's loop then measures the time left and
    // waits again.
    if (ready < 0) return errno == EINTR ? SntpReplyWait::Receive::TimedOut : SntpReplyWait::Receive::Failed;
    if (ready == 0) return SntpReplyWait::Receive::TimedOut;
    datagram.resize(512); // room for extension fields we ignore
    // poll may report a datagram that the kernel then drops, for instance for a bad checksum;
    // without MSG_DONTWAIT this call could block past the deadline.
    const ssize_t received = ::recv(fd, datagram.data(), datagram.size(), MSG_DONTWAIT);
    if (received >= 0) {
        // Cut to the bytes that arrived, so the parser's length check sees the real size.
        datagram.resize(static_cast<std::size_t>(received));
        return SntpReplyWait::Receive::Datagram;
    }
    // A refused port is reported by an ICMP message that anyone on the path can forge, like a
    // bad datagram: it does not end the wait either.
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNREFUSED)
        return SntpReplyWait::Receive::TimedOut;
    return SntpReplyWait::Receive::Failed;
}

// Zero is drawn again: a reply with a blank originate field would otherwise match the request.
std::uint64_t MakeNonce()
{
    std::random_device device;
    std::uint64_t nonce = 0;
    while (nonce == 0) nonce = (std::uint64_t{device()} << 32) | device();
    return nonce;
}

} // namespace

std::int64_t SntpClient::SystemUnixMillis()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

SntpClient::SntpClient(SntpSettings settings, UnixMillisClock clock)
    : m_settings(std::move(settings)), m_clock(clock)
{
}

SntpQuery SntpClient::Start() const
{
    auto state = std::make_shared<SntpQuery::State>();
    // Set before the thread starts, so time spent resolving the name counts against the limit.
    state->deadline = SteadyClock::now() + m_settings.limit;
    // Detached on purpose: getaddrinfo cannot be interrupted, so nobody should wait for
    // this thread. It touches only its copies and the shared state.
    std::thread([settings = m_settings, clock = m_clock, state] {
        state->reply = Exchange(settings, clock, state->deadline);
        int running = SntpQuery::State::Running;
        // Only Running may become Finished. If the poller has already marked the query Expired,
        // the exchange fails and the late reply is never read. The release half publishes the
        // reply stored just before.
        state->phase.compare_exchange_strong(running, SntpQuery::State::Finished, std::memory_order_acq_rel);
    }).detach();
    return SntpQuery(state);
}

std::optional<SntpReply> SntpClient::Exchange(const SntpSettings& settings, UnixMillisClock clock,
                                              SteadyClock::time_point deadline)
{
    AddressList addresses = Resolve(settings);
    if (!addresses) return std::nullopt;
    auto socket = ConnectTo(addresses.get());
    if (!socket) return std::nullopt;

    std::uint64_t nonce = MakeNonce();
    SntpPacket request = MakeSntpRequest(nonce);
    // Read right before sending, so resolving and connecting do not count as round trip.
    std::int64_t sentAt = clock();
    if (::send(socket->Fd(), request.data(), request.size(), 0) != static_cast<ssize_t>(request.size()))
        return std::nullopt;

    // The lambda borrows the descriptor; `socket` keeps it open until Run has returned.
    const int fd = socket->Fd();
    const SntpReplyWait wait([fd](SteadyClock::duration within,
                                  std::vector<std::uint8_t>& datagram) { return ReceiveWithin(fd, within, datagram); },
                             &SteadyClock::now, deadline);
    return wait.Run(nonce, sentAt, clock);
}

} // namespace platform
