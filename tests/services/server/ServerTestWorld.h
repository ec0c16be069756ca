#pragma once

#include "platform/net/HttpSettings.h"
#include "platform/routine/Scheduler.h"
#include "support/TestHttpsServer.h"
#include "support/TestPaths.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace server_tests {

// One throw-away certificate for 127.0.0.1 per test program; the client trusts it as its CA.
inline const net_testing::TestCertificate& Certificate()
{
    static testing_support::TempDir folder;
    static const net_testing::TestCertificate certificate = net_testing::TestCertificate::Make(folder.Path(), "game-server");
    return certificate;
}

// A second certificate the client does not trust.
inline const net_testing::TestCertificate& StrangerCertificate()
{
    static testing_support::TempDir folder;
    static const net_testing::TestCertificate certificate = net_testing::TestCertificate::Make(folder.Path(), "stranger");
    return certificate;
}

// The client's settings for a loopback HTTPS server it trusts.
inline platform::HttpSettings TrustingSettings(const net_testing::TestServer& server)
{
    platform::HttpSettings settings;
    settings.baseAddress = server.Address("https", "");
    settings.trustedCaFile = Certificate().certFile;
    return settings;
}

// What the server saw of the last request.
struct SeenRequest {
    std::string method;
    std::string path;
    std::string accept;
    std::string contentType;
    std::string body;
};

class RequestLog {
public:
    void Record(const httplib::Request& request)
    {
        std::lock_guard lock(m_mutex);
        m_last = {request.method, request.path, request.get_header_value("Accept"),
                  request.get_header_value("Content-Type"), request.body};
        ++m_count;
    }
    SeenRequest Last() const
    {
        std::lock_guard lock(m_mutex);
        return m_last;
    }
    int Count() const
    {
        std::lock_guard lock(m_mutex);
        return m_count;
    }

private:
    mutable std::mutex m_mutex;
    SeenRequest m_last;
    int m_count = 0;
};

// Runs frames until `done`, giving the transfer real time to finish; false when it never does.
inline bool FramesUntil(const std::function<bool()>& done, const std::function<void()>& frame,
                        std::chrono::seconds patience = std::chrono::seconds(20))
{
    const auto until = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        frame();
        std::this_thread::yield();
    }
    return true;
}

} // namespace server_tests
