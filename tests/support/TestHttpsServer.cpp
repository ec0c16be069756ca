/*
 * Runs a loopback HTTP or HTTPS server on a thread of its own, makes certificate files for it, and
 * can hold a port where nothing listens. Start() binds before it creates the thread, so the port
 * is known by the time it returns. Stall() and Release() share one flag under a mutex, and the
 * destructor releases before it stops the server and joins.
 */
#include "support/TestHttpsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace net_testing {

TestCertificate TestCertificate::Make(const std::filesystem::path& folder, const std::string& name)
{
    TestCertificate certificate{folder / (name + "-cert.pem"), folder / (name + "-key.pem")};
    // The IP entry in subjectAltName is what a client checks when it connects to a bare address;
    // -nodes leaves the key without a passphrase, so loading it asks for nothing.
    std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
        " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1"
        " -keyout '" + certificate.keyFile.string() + "' -out '" + certificate.certFile.string()
        + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(certificate.certFile))
        throw std::runtime_error("openssl could not make a test certificate");
    return certificate;
}

TestServer::TestServer(const TestCertificate* certificate)
{
    if (certificate)
        m_server = std::make_unique<httplib::SSLServer>(certificate->certFile.c_str(),
                                                        certificate->keyFile.c_str());
    else
        m_server = std::make_unique<httplib::Server>();
    if (!m_server->is_valid()) throw std::runtime_error("test server could not load its certificate");
}

TestServer::~TestServer()
{
    // A handler still waiting in Stall() would otherwise hold up the join until its limit ran out.
    Release();
    m_server->stop();
    // There is no thread to join when Start() was never called or could not bind.
    if (m_thread.joinable()) m_thread.join();
}

void TestServer::Start()
{
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) throw std::runtime_error("test server could not bind");
    // The socket listens from here on; connections wait in the backlog until accepted.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop() before the loop runs is lost and the loop would never end, so a server that
    // nobody calls could not be destroyed: return only once it runs.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_server->is_running()) {
        if (std::chrono::steady_clock::now() >= until) throw std::runtime_error("test server did not start");
        std::this_thread::yield();
    }
}

std::string TestServer::Address(const std::string& scheme, const std::string& path) const
{
    return scheme + "://127.0.0.1:" + std::to_string(m_port) + path;
}

void TestServer::Stall(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    // The flag is never cleared, so a stall that begins after Release() returns at once.
    m_released.wait_for(lock, limit, [this] { return m_isReleased; });
}

void TestServer::Release()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that a waiter between its check and its sleep cannot miss the
        // notification.
        m_isReleased = true;
    }
    m_released.notify_all();
}

ClosedLoopbackPort::ClosedLoopbackPort()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname then reports.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // A constructor that throws gets no destructor call, so the socket is closed here.
        if (m_fd >= 0) ::close(m_fd);
        throw std::runtime_error("no free loopback port");
    }
    m_port = ntohs(address.sin_port);
}

ClosedLoopbackPort::~ClosedLoopbackPort() { ::close(m_fd); }

} // namespace net_testing
