#pragma once

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace net_testing {

// A throw-away self-signed certificate for 127.0.0.1, made by the openssl tool.
struct TestCertificate {
    std::filesystem::path certFile;
    std::filesystem::path keyFile;

    static TestCertificate Make(const std::filesystem::path& folder, const std::string& name);
};

// A local server on 127.0.0.1 (HTTPS, or plain http without a certificate) on a free
// port. Routes are added before Start(). Handlers that stall wait on Stall(), which the
// destructor releases so the server can always shut down.
class TestServer {
public:
    explicit TestServer(const TestCertificate* certificate);
    ~TestServer();

    httplib::Server& Routes() { return *m_server; }
    void Start();
    int Port() const { return m_port; }
    std::string Address(const std::string& scheme, const std::string& path) const;

    // Blocks the calling handler until released or `limit` has passed.
    void Stall(std::chrono::milliseconds limit);
    void Release();

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_isReleased = false;
};

// A loopback port that refuses connections: bound but never listening, and held for the
// object's life so no other test's server can take it meanwhile.
class ClosedLoopbackPort {
public:
    ClosedLoopbackPort();
    ~ClosedLoopbackPort();
    ClosedLoopbackPort(const ClosedLoopbackPort&) = delete;
    ClosedLoopbackPort& operator=(const ClosedLoopbackPort&) = delete;
    int Port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace net_testing
