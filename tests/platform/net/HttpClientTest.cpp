/*
 * Drives the HTTP client against a local server and checks what each kind of exchange leaves in
 * its result. The fixture makes two certificates once for the suite and starts a new server for
 * each test; the route handlers note what they received in members that the tests compare
 * afterwards. Requests finish in the background, so tests poll them up to a patience limit before
 * reading the result. The remaining tests use no fixture and cover plain HTTP, refused header
 * fields, address joining, header lookup and date reading.
 */
#include "support/TestHttpsServer.h"

#include "platform/log/LogCapture.h"
#include "platform/net/HttpClient.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

using namespace platform;
using namespace std::chrono_literals;
using net_testing::TestCertificate;
using net_testing::TestServer;

namespace {

using Clock = std::chrono::steady_clock;

// Polls like the main thread would, once a "frame", until done or the caller gives up.
bool WaitDone(const HttpRequest& request, std::chrono::milliseconds patience)
{
    auto giveUp = Clock::now() + patience;
    while (!request.IsDone()) {
        // Checked only after IsDone has said no, so a request that is already done counts as done
        // even when the patience has run out.
        if (Clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Watches the client instead of a request, for a caller that has already let go of its request and
// can no longer ask it.
bool WaitIdle(HttpClient& client, std::chrono::milliseconds patience)
{
    auto giveUp = Clock::now() + patience;
    while (client.ActiveCount() != 0) {
        if (Clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

HttpPost JsonPost(std::string address, std::string body = R"({"uid":"u1"})")
{
    HttpPost post;
    post.address = std::move(address);
    post.body = std::move(body);
    // The default type is plain text although the body is JSON; a test that cares about the type
    // sets its own.
    post.contentType = "text/plain; charset=utf-8";
    post.headers = {{"Accept", "application/json"}};
    return post;
}

// FailedStatusKeepsHeadersAndDate spells out the same moment as a calendar value, so the two have
// to change together.
constexpr const char* kServerDate = "Tue, 07 May 2024 10:20:30 GMT";

class HttpClientTest : public ::testing::Test {
protected:
    // Runs once for all tests of the fixture, which is why the folder and certificates are static:
    // the tests share them and must leave them unchanged.
    static void SetUpTestSuite()
    {
        s_folder = new testing_support::TempDir();
        s_good = new TestCertificate(TestCertificate::Make(s_folder->Path(), "good"));
        s_other = new TestCertificate(TestCertificate::Make(s_folder->Path(), "other"));
    }
    static void TearDownTestSuite()
    {
        // Deleted in reverse order of creation, so the folder the certificates were made in goes
        // last.
        delete s_other;
        delete s_good;
        delete s_folder;
    }

    void SetUp() override
    {
        // gtest builds a new fixture object for each test, so the server, the counters and the
        // noted request fields all start fresh.
        m_server = std::make_unique<TestServer>(s_good);
        auto& routes = m_server->Routes();
        routes.Post("/json", [this](const httplib::Request& request, httplib::Response& response) {
            ++m_jsonHits;
            m_seenContentType = request.get_header_value("Content-Type");
            m_seenAccept = request.get_header_value("Accept");
            m_seenExpect = request.has_header("Expect");
            m_seenBody = request.body;
            response.set_content(R"({"result":"ok","key":"k-17"})", "application/json");
        });
        // Sends status 200 with no body, the case that separates an empty answer from a missing
        // one.
        routes.Post("/empty", [](const httplib::Request&, httplib::Response& response) {
            response.status = 200;
        });
        routes.Post("/error", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_header("Date", kServerDate);
            response.set_header("X-Trace", "t-9");
            response.set_content("boom", "text/plain");
        });
        routes.Post("/big", [](const httplib::Request&, httplib::Response& response) {
            // 4096 bytes are four times the 1024 byte cap that the outcome table sets.
            response.set_content(std::string(4096, 'x'), "text/plain");
        });
        routes.Post("/redirect", [](const httplib::Request&, httplib::Response& response) {
            // Points at the counted route, so a client that followed the redirect would show up as
            // an extra hit in m_jsonHits.
            response.set_redirect("/json");
        });
        routes.Post("/stall", [this](const httplib::Request&, httplib::Response& response) {
            // Set before the stall begins, so a test can tell that its request has reached the
            // server and is being held there.
            m_stallEntered = true;
            m_server->Stall(m_stallFor);
            response.set_content(R"({"late":true})", "application/json");
            // Set only after the stall is over, so it stays false for as long as the handler is
            // still holding the answer back.
            m_stallAnswered = true;
        });
        m_server->Start();
    }

    // Trusts the certificate that this fixture's server presents. Tests take these settings as a
    // base and change the one value they are about.
    HttpSettings TrustingSettings() const
    {
        HttpSettings settings;
        settings.baseAddress = m_server->Address("https", "");
        settings.trustedCaFile = s_good->certFile;
        return settings;
    }

    static testing_support::TempDir* s_folder;
    static TestCertificate* s_good;
    static TestCertificate* s_other;

    std::unique_ptr<TestServer> m_server;
    std::atomic<int> m_jsonHits{0};
    // Plain strings, written by the handler before its response goes out. A test reads them only
    // after WaitDone has succeeded, and that order has to be kept.
    std::string m_seenContentType, m_seenAccept, m_seenBody;
    // Starts as true, so the check for false passes only if the handler really ran and found no
    // Expect header.
    bool m_seenExpect = true;
    // Tests lean on this length: waits of 3 s must end before it and waits of 10 s after it.
    std::chrono::milliseconds m_stallFor{4000};
    std::atomic<bool> m_stallEntered{false};
    std::atomic<bool> m_stallAnswered{false};
};

testing_support::TempDir* HttpClientTest::s_folder = nullptr;
TestCertificate* HttpClientTest::s_good = nullptr;
TestCertificate* HttpClientTest::s_other = nullptr;

// One row of expectations. An empty body string means a successful answer without content, while
// no body at all means the request failed, whatever its status was.
struct OutcomeCase {
    const char* name;
    std::string path;             // under the test server, or a whole address when it has "://"
    long status;
    std::optional<std::string> body;
    bool probablyOffline;
};

TEST_F(HttpClientTest, OutcomesKeepBodyStatusAndOfflineFlagApart)
{
    const net_testing::ClosedLoopbackPort closed;
    const std::string closedPort = "https://127.0.0.1:" + std::to_string(closed.Port()) + "/json";
    const OutcomeCase cases[] = {
        {"json", "/json", 200, std::string(R"({"result":"ok","key":"k-17"})"), false},
        {"empty body is a success", "/empty", 200, std::string(), false},
        {"server error", "/error", 500, std::nullopt, false},
        {"redirect is not followed", "/redirect", 302, std::nullopt, false},
        {"over the size cap", "/big", 200, std::nullopt, false},
        {"closed port", closedPort, 0, std::nullopt, true},
        {"unresolvable host", "https://nonexistent.invalid/json", 0, std::nullopt, true},
    };
    HttpSettings settings = TrustingSettings();
    // Small enough to reject /big and large enough for the other routes. The rejected answer keeps
    // its status 200 but has no body.
    settings.maxResponseBytes = 1024;
    HttpClient client(settings);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows with a whole address bypass the base address; the others are joined to it. The
        // closed port and the unresolvable host need this because they do not point at the test
        // server.
        std::string address = c.path.find("://") != std::string::npos ? c.path : client.Address(c.path);
        auto request = client.Post(JsonPost(address));
        ASSERT_TRUE(WaitDone(request, 10s));
        const HttpResult& result = *request.Result();
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body, c.body);
        // Success, a present body and an empty error text must always agree. The status alone does
        // not decide it: /big fails with 200, and /empty succeeds with the same number.
        EXPECT_EQ(result.IsSuccess(), c.body.has_value());
        EXPECT_EQ(result.error.empty(), c.body.has_value()) << result.error;
        EXPECT_EQ(result.probablyOffline, c.probablyOffline) << result.error;
    }
    // The single hit belongs to the first row; a followed redirect would make it 2.
    EXPECT_EQ(m_jsonHits.load(), 1) << "the redirect must not be followed";
}

TEST_F(HttpClientTest, SendsBodyContentTypeAndHeadersWithoutExpect)
{
    HttpClient client(TrustingSettings());
    // curl asks "Expect: 100-continue" only for bodies over 1 MiB.
    std::string body = R"({"dataValue":")" + std::string(1100 * 1024, 'a') + R"("})";
    // The filler alone is 1,126,400 bytes, above the 1,048,576 of 1 MiB, so curl would add the
    // header here unless the client prevents it.
    HttpPost post = JsonPost(client.Address("/json"), body);
    post.contentType = "application/json";
    auto request = client.Post(post);
    ASSERT_TRUE(WaitDone(request, 10s));
    ASSERT_TRUE(request.Result()->IsSuccess()) << request.Result()->error;
    EXPECT_EQ(m_seenContentType, "application/json");
    EXPECT_EQ(m_seenAccept, "application/json");
    EXPECT_FALSE(m_seenExpect);
    EXPECT_EQ(m_seenBody, body);
    // The odd casing is deliberate: header lookup must ignore case.
    EXPECT_EQ(request.Result()->headers.Find("CONTENT-type"), "application/json");
}

TEST_F(HttpClientTest, FailedStatusKeepsHeadersAndDate)
{
    HttpClient client(TrustingSettings());
    auto request = client.Post(JsonPost(client.Address("/error")));
    ASSERT_TRUE(WaitDone(request, 10s));
    const HttpResult& result = *request.Result();
    // A 500 counts as failed and drops the body, yet its headers stay readable, so the server's
    // date can be used even from an error answer.
    EXPECT_FALSE(result.IsSuccess());
    EXPECT_NE(result.error.find("500"), std::string::npos) << result.error;
    EXPECT_EQ(result.headers.Find("x-trace"), "t-9");
    EXPECT_EQ(result.headers.Find("date"), kServerDate);
    using namespace std::chrono;
    ASSERT_TRUE(result.ResponseDate().has_value());
    EXPECT_EQ(*result.ResponseDate(), sys_days{2024y / May / 7} + 10h + 20min + 30s);
}

TEST_F(HttpClientTest, NotBeforeDoneAndNoResultBeforeThen)
{
    HttpClient client(TrustingSettings());
    auto request = client.Post(JsonPost(client.Address("/stall")));
    // The stalled route keeps the request open, so these two checks do not race against a quick
    // answer. The result pointer stays null until the request is done.
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(request.Result(), nullptr);
    m_server->Release();
    ASSERT_TRUE(WaitDone(request, 10s));
    EXPECT_TRUE(request.Result()->IsSuccess());
}

TEST_F(HttpClientTest, CallerStopsWaitingAndTheLateAnswerIsHarmless)
{
    HttpClient client(TrustingSettings());
    {
        auto request = client.Post(JsonPost(client.Address("/stall")));
        // The patience of 3 s ends one second before the 4 s stall does.
        EXPECT_FALSE(WaitDone(request, 3s)) << "the server answers only after 4 s";
        EXPECT_TRUE(m_stallEntered.load());
    } // the caller drops its request here
    ASSERT_TRUE(WaitIdle(client, 10s));
    // Dropping the request must not abort the transfer. If it did, the client could be idle before
    // the stall was over, with this flag still false.
    EXPECT_TRUE(m_stallAnswered.load());
}

TEST_F(HttpClientTest, TotalTimeOutEndsASilentExchange)
{
    HttpSettings settings = TrustingSettings();
    settings.totalTimeout = 500ms;
    HttpClient client(settings);
    auto started = Clock::now();
    auto request = client.Post(JsonPost(client.Address("/stall")));
    ASSERT_TRUE(WaitDone(request, 5s));
    // The bound lies between the 500 ms limit and the 4 s stall, so passing shows that the limit
    // ended the exchange and not the server's answer.
    EXPECT_LT(Clock::now() - started, 3s);
    EXPECT_FALSE(request.Result()->IsSuccess());
    // The server was reached and merely kept silent, so a time-out here must not be reported as
    // being offline.
    EXPECT_FALSE(request.Result()->probablyOffline);
    EXPECT_FALSE(request.Result()->error.empty());
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsRunningTransfers)
{
    // Held outside the client's scope, because the result has to stay readable after the client is
    // gone.
    std::optional<HttpRequest> request;
    auto started = Clock::now();
    {
        HttpClient client(TrustingSettings());
        request = client.Post(JsonPost(client.Address("/stall")));
        while (!m_stallEntered) std::this_thread::sleep_for(5ms);
    }
    // Waiting out the stall would take about 4 s, so this shows that the destructor cancels the
    // running transfer. The loop before it makes sure there is one to cancel.
    EXPECT_LT(Clock::now() - started, 3s);
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Result()->IsSuccess());
    EXPECT_EQ(request->Result()->error, "Request cancelled");
}

TEST_F(HttpClientTest, UntrustedCertificateIsRefused)
{
    for (bool useOtherCa : {true, false}) {
        SCOPED_TRACE(useOtherCa ? "another certificate trusted" : "system store");
        HttpSettings settings = TrustingSettings();
        // Either a certificate that did not sign the server's, or no file at all; the server's
        // certificate must be refused both ways.
        settings.trustedCaFile = useOtherCa ? std::optional(s_other->certFile) : std::nullopt;
        HttpClient client(settings);
        auto request = client.Post(JsonPost(client.Address("/json")));
        ASSERT_TRUE(WaitDone(request, 10s));
        EXPECT_FALSE(request.Result()->IsSuccess());
        // A refused certificate is not a lost connection, so it must not be taken for being
        // offline.
        EXPECT_FALSE(request.Result()->probablyOffline);
        EXPECT_NE(request.Result()->error.find("certificate"), std::string::npos) << request.Result()->error;
    }
    EXPECT_EQ(m_jsonHits.load(), 0);
}

TEST(HttpClientPlain, PlainHttpOnlyToLoopbackAndOnlyWhenAllowed)
{
    // Without a certificate the server speaks plain HTTP.
    TestServer server(nullptr);
    std::atomic<int> hits{0};
    server.Routes().Post("/json", [&hits](const httplib::Request&, httplib::Response& response) {
        ++hits;
        response.set_content("{}", "application/json");
    });
    server.Start();

    struct Case {
        const char* name;
        bool allowed;
        std::string address;
        bool success;
    };
    // Even with the setting on, only the loopback address over http gets through. Another
    // machine's address, a host name and a different scheme are each refused.
    const Case cases[] = {
        {"not allowed", false, server.Address("http", "/json"), false},
        {"allowed to loopback", true, server.Address("http", "/json"), true},
        {"allowed but not loopback", true, "http://10.0.0.1:" + std::to_string(server.Port()) + "/json", false},
        {"allowed but a name", true, "http://example.invalid/json", false},
        {"other scheme", true, "ftp://127.0.0.1/json", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpSettings settings;
        settings.allowPlainHttpToLoopback = c.allowed;
        // A new client for each row, since the setting is handed over at construction.
        HttpClient client(settings);
        LogCapture log;
        int hitsBefore = hits.load();
        auto request = client.Post(JsonPost(c.address));
        if (!c.success) {
            // Refused before anything leaves the process.
            ASSERT_TRUE(request.IsDone());
            EXPECT_FALSE(request.Result()->IsSuccess());
            EXPECT_FALSE(request.Result()->probablyOffline);
            // Each refusal logs exactly one warning, and it has to name the refused address.
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
            EXPECT_NE(log.Lines()[0].text.find(c.address), std::string::npos) << log.Lines()[0].text;
            EXPECT_EQ(hits.load(), hitsBefore);
        } else {
            ASSERT_TRUE(WaitDone(request, 10s));
            EXPECT_TRUE(request.Result()->IsSuccess()) << request.Result()->error;
            EXPECT_EQ(hits.load(), hitsBefore + 1);
        }
    }
}

TEST(HttpClientPlain, LineBreaksInHeaderFieldsAreRefused)
{
    HttpClient client(HttpSettings{});
    LogCapture log;
    HttpPost post = JsonPost("https://127.0.0.1:9/json");
    // A line break in a value would begin a header line of its own, so the whole request is
    // refused rather than sent with a changed value.
    post.headers = {{"Accept", "application/json\r\nX-Injected: 1"}};
    auto injectedValue = client.Post(post);
    post.headers = {{"Bad Name", "x"}};
    auto badName = client.Post(post);
    // Cleared so that the content type is the only bad field left; it has to pass the same check
    // as the other headers.
    post.headers = {};
    post.contentType = "text/plain\nX-Injected: 1";
    auto badType = client.Post(post);
    for (const auto* request : {&injectedValue, &badName, &badType}) {
        ASSERT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Result()->IsSuccess());
    }
    EXPECT_EQ(log.Lines().size(), 3u);
    // Refused requests never become transfers, so there is nothing to wait for.
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST(HttpClientPlain, AddressJoinsBaseAndPath)
{
    HttpSettings settings;
    settings.baseAddress = "https://api.example.com/";
    HttpClient client(settings);
    // The base ends in a slash and this path begins with one, yet only one appears in the result.
    // The next path has no leading slash and joins the same way.
    EXPECT_EQ(client.Address("/Prod/submit/bopple"), "https://api.example.com/Prod/submit/bopple");
    EXPECT_EQ(client.Address("Prod/fetch/bopple"), "https://api.example.com/Prod/fetch/bopple");
}

TEST(HttpHeaders, LookupIgnoresCaseAndLinesSplitCleanly)
{
    HttpHeaders headers;
    std::string name, value;
    // Blanks around the value and the line ending are cut off. Status lines and the blank line
    // that ends the headers are turned down, as neither holds a name and a value.
    ASSERT_TRUE(HttpHeaders::SplitLine("Content-Type:  application/json \r\n", name, value));
    headers.Add(name, value);
    EXPECT_FALSE(HttpHeaders::SplitLine("HTTP/1.1 200 OK\r\n", name, value));
    EXPECT_FALSE(HttpHeaders::SplitLine("\r\n", name, value));
    EXPECT_EQ(headers.Find("content-TYPE"), "application/json");
    EXPECT_EQ(headers.Find("Content-Length"), std::nullopt);
}

TEST(HttpResult, UnreadableOrMissingDateGivesNone)
{
    HttpResult result;
    // A missing date and an unreadable one give the same empty answer, so a caller has one case to
    // handle.
    EXPECT_EQ(result.ResponseDate(), std::nullopt);
    result.headers.Add("Date", "not a date");
    EXPECT_EQ(result.ResponseDate(), std::nullopt);
}

} // namespace
