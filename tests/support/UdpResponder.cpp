/*
 * Answers UDP datagrams on a loopback port from a thread of its own, sending back each reply the
 * script gives. The single-answer constructor wraps its callback as a script of one reply or none,
 * so both forms share one loop. The destructor sets the stop flag and joins before it closes the
 * socket the loop reads.
 */
#include "support/UdpResponder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

UdpResponder::UdpResponder(Answer answer)
    : UdpResponder(Script([answer = std::move(answer)](const Bytes& request) {
          auto reply = answer(request);
          return reply ? std::vector<Bytes>{std::move(*reply)} : std::vector<Bytes>{};
      }))
{
}

UdpResponder::UdpResponder(Script script) : m_script(std::move(script))
{
    m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (m_fd >= 0) ::close(m_fd);
        throw std::runtime_error("no loopback UDP port");
    }
    m_port = ntohs(address.sin_port);
    // Started last, as the loop uses the socket at once.
    m_thread = std::thread([this] { Serve(); });
}

UdpResponder::~UdpResponder()
{
    m_stop = true;
    m_thread.join();
    ::close(m_fd);
}

void UdpResponder::Serve()
{
    while (!m_stop) {
        pollfd waiting{m_fd, POLLIN, 0};
        // The 20 ms timeout brings an idle loop back to check m_stop.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        // A longer datagram is cut to 512 bytes.
        Bytes request(512);
        sockaddr_storage from{};
        socklen_t fromLength = sizeof(from);
        const ssize_t size =
            ::recvfrom(m_fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (size <= 0) continue;
        request.resize(static_cast<std::size_t>(size));
        // Counted before the script runs, so unanswered requests count too.
        ++m_requests;
        for (const Bytes& reply : m_script(request))
            ::sendto(m_fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
    }
}

} // namespace testing_support
