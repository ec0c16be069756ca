/*
 * Sends NetWebRequest through a platform::HttpClient to loopback servers and dead addresses, and
 * checks what it reports before, during and after a transfer. Each sending test builds a client
 * from settings, calls SendWebRequest, polls IsComplete, and then compares Result() with the
 * separate accessors. Failures fall into two groups: a refused connection or an unknown host gives
 * PROBABLY_OFFLINE, while an HTTP error status, a timeout or a rejected certificate gives error
 * text with NONE. The answer tests share a server and a log through static pointers, which
 * SetUpTestSuite must fill before a test reads them.
 */
#include "services/server/NetWebRequest.h"

#include "ServerTestWorld.h"
#include "services/server/RequestSubmit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace {

using server_tests::Certificate;
using server_tests::RequestLog;
using server_tests::TrustingSettings;
using SpecialErrorCode = NetWebRequest::ResultType::SpecialErrorCode;

// The last field is itself JSON text and travels as a string, so its quotes are escaped on the
// wire: {"a":1} is expected there as "{\"a\":1}".
const LarkGameServerIO::RequestSubmit kSubmit{"u-1", "support", R"({"a":1})"};

// The frame callback is empty because these requests finish without a scheduler. With the default
// patience a request that hangs returns false after 20 seconds, which the callers turn into a
// failed ASSERT.
bool WaitUntilComplete(const NetWebRequest& request)
{
    return server_tests::FramesUntil([&request] { return request.IsComplete(); }, [] {});
}

TEST(NetWebRequest, BeforeSendingNothingIsCompleteOrSet)
{
    platform::HttpClient client(platform::HttpSettings{});
    NetWebRequest request(client);
    EXPECT_FALSE(request.IsComplete());
    EXPECT_EQ(request.GetData(), std::nullopt);
    EXPECT_FALSE(request.IsSuccess());
    EXPECT_EQ(request.Error(), "");
    EXPECT_FALSE(request.Result().error.has_value());
    EXPECT_EQ(request.GetResponseDate(), std::nullopt);
}

struct OfflineCase {
    const char* name;
    std::string address; // empty: a closed loopback port
};

class Unreachable : public ::testing::TestWithParam<OfflineCase> {};

TEST_P(Unreachable, IsReportedAsProbablyOffline)
{
    platform::HttpSettings settings;
    // The closed-port row uses a plain http address, so that it fails on the connection and not on
    // the scheme.
    settings.allowPlainHttpToLoopback = true;
    platform::HttpClient client(settings);
    NetWebRequest request(client);
    std::string address = GetParam().address;
    const net_testing::ClosedLoopbackPort closed;
    // The port is known only at run time, so the static table leaves this address empty and the
    // test fills it in here.
    if (address.empty()) address = "http://127.0.0.1:" + std::to_string(closed.Port()) + "/Prod/submit/bopple";
    request.SendWebRequest(address, kSubmit);
    ASSERT_TRUE(WaitUntilComplete(request));
    const NetWebRequest::ResultType result = request.Result();
    EXPECT_FALSE(request.IsSuccess());
    EXPECT_EQ(result.data, std::nullopt);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_FALSE(result.error->empty());
    EXPECT_NE(result.error->back(), ' ');
    EXPECT_EQ(result.specialErrorCode, SpecialErrorCode::PROBABLY_OFFLINE);
}

// The two rows fail at different stages: the first finds the host but no listener, the second
// fails in name lookup, because the .invalid domain is reserved never to resolve.
const OfflineCase kOfflineCases[] = {
    {"ClosedPort", ""},
    {"UnresolvableHost", "https://nonexistent.invalid/Prod/submit/bopple"},
};
// The row name becomes part of the test name, where googletest accepts letters, digits and
// underscores, so names in these tables hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Table, Unreachable, ::testing::ValuesIn(kOfflineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One loopback HTTPS server for the table: each path answers its own way.
constexpr const char* kServerDate = "Tue, 07 May 2024 10:20:30 GMT";

class GameServerAnswers : public ::testing::Test {
protected:
    // Googletest runs this once per suite, so the parameterised suite and the plain TEST_F suite
    // each get a fresh server and an empty log.
    static void SetUpTestSuite()
    {
        s_server = new net_testing::TestServer(&Certificate());
        s_log = new RequestLog();
        auto& routes = s_server->Routes();
        // Builds a handler that logs the request before answering. Status, body and type are
        // captured by value because the handler runs long after this call has returned. The fixed
        // Date header gives the date check a known value.
        const auto answer = [](int status, std::string body, std::string type) {
            return [status, body, type](const httplib::Request& request, httplib::Response& response) {
                s_log->Record(request);
                response.status = status;
                response.set_header("Date", kServerDate);
                response.set_content(body, type);
            };
        };
        routes.Post("/json", answer(200, R"({"result":"ok","key":"abc"})", "application/json"));
        routes.Post("/empty", answer(200, "", "application/json"));
        routes.Post("/malformed", answer(200, "{\"key\": \"ab", "application/json"));
        routes.Post("/error", answer(500, "oops", "text/plain"));
        routes.Post("/missing", answer(404, "", "text/plain"));
        // Stalls for 10 seconds, well past the 1500 ms total timeout of the table's client, so the
        // client gives up before any header reaches it. It sets no Date and records nothing in the
        // log.
        routes.Post("/slow", [](const httplib::Request&, httplib::Response& response) {
            s_server->Stall(std::chrono::seconds(10));
            response.set_content("{}", "application/json");
        });
        s_server->Start();
    }
    static void TearDownTestSuite()
    {
        // The server goes first because its handlers write to the log.
        delete s_server;
        delete s_log;
    }

    static inline net_testing::TestServer* s_server = nullptr;
    static inline RequestLog* s_log = nullptr;
};

struct AnswerCase {
    const char* name;
    const char* path;
    std::optional<std::string> data; // none: a failure
    // False where the client gives up before the response headers arrive, so there is no date to
    // read.
    bool hasDate;
};

// GameServerAnswers already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class GameServerAnswerTable : public GameServerAnswers, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(GameServerAnswerTable, KeepsBodyErrorHeadersAndDate)
{
    const AnswerCase& row = GetParam();
    platform::HttpSettings settings = TrustingSettings(*s_server);
    settings.totalTimeout = std::chrono::milliseconds(1500);
    platform::HttpClient client(settings);
    NetWebRequest request(client);
    request.SendWebRequest(client.Address(row.path), kSubmit);
    ASSERT_TRUE(WaitUntilComplete(request));
    const NetWebRequest::ResultType result = request.Result();

    // Comparing optionals keeps an empty body apart from no body: "/empty" must give a present ""
    // and count as success, while "/missing" must give nullopt.
    EXPECT_EQ(result.data, row.data);
    EXPECT_EQ(request.GetData(), row.data);
    EXPECT_EQ(request.IsSuccess(), row.data.has_value());
    // Holds for the timed-out row too: a server that was reached but is slow does not count as
    // offline.
    EXPECT_EQ(result.specialErrorCode, SpecialErrorCode::NONE);
    if (row.data) {
        EXPECT_FALSE(result.error.has_value());
        EXPECT_EQ(request.Error(), "");
    } else {
        ASSERT_TRUE(result.error.has_value());
        EXPECT_FALSE(result.error->empty());
        EXPECT_NE(result.error->back(), ' ');
        EXPECT_EQ(request.Error(), *result.error);
    }
    if (row.hasDate) {
        // Kept for failures too, so a server error can still set the clock.
        EXPECT_EQ(result.m_headers.Find("Date"), std::optional<std::string>(kServerDate));
        const auto date = request.GetResponseDate();
        ASSERT_TRUE(date.has_value());
        EXPECT_EQ(*date, platform::DateTime(2024, 5, 7, 10, 20, 30, 0, platform::DateTimeKind::Utc));
    } else {
        EXPECT_EQ(request.GetResponseDate(), std::nullopt);
    }
}

// The status decides success, not the body: the cut-off JSON with status 200 is handed over
// unparsed, and the 404 with an empty body must still produce error text.
const AnswerCase kAnswerCases[] = {
    {"OkWithJson", "/json", std::string(R"({"result":"ok","key":"abc"})"), true},
    {"OkEmptyIsSuccess", "/empty", std::string(""), true},
    {"OkMalformedIsTheCallersToRead", "/malformed", std::string("{\"key\": \"ab"), true},
    {"ServerError", "/error", std::nullopt, true},
    {"NotFound", "/missing", std::nullopt, true},
    {"TimedOut", "/slow", std::nullopt, false},
};
INSTANTIATE_TEST_SUITE_P(Table, GameServerAnswerTable, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameServerAnswers, TheRequestIsAJsonTextPostAskingForJson)
{
    platform::HttpClient client(TrustingSettings(*s_server));
    NetWebRequest request(client);
    request.SendWebRequest(client.Address("/json"), kSubmit);
    ASSERT_TRUE(WaitUntilComplete(request));
    // The handler records before it fills in the answer, so a completed request is sure to be in
    // the log.
    const server_tests::SeenRequest seen = s_log->Last();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/json");
    EXPECT_EQ(seen.accept, "application/json");
    EXPECT_EQ(seen.contentType, "text/plain; charset=utf-8");
    EXPECT_EQ(seen.body, R"({"uid":"u-1","dataType":"support","dataValue":"{\"a\":1}"})");
}

// Reads every accessor while the handler is held, which shows that none of them waits for the
// transfer, and then lets the same request finish normally.
TEST(NetWebRequestStalled, BeforeCompletionNothingBlocksOrIsSet)
{
    net_testing::TestServer server(&Certificate());
    server.Routes().Post("/stall", [&server](const httplib::Request&, httplib::Response& response) {
        server.Stall(std::chrono::seconds(10));
        response.set_content("{}", "application/json");
    });
    server.Start();
    platform::HttpClient client(TrustingSettings(server));
    NetWebRequest request(client);
    request.SendWebRequest(client.Address("/stall"), kSubmit);
    EXPECT_FALSE(request.IsComplete());
    EXPECT_EQ(request.GetData(), std::nullopt);
    EXPECT_FALSE(request.IsSuccess());
    EXPECT_EQ(request.Error(), "");
    EXPECT_FALSE(request.Result().error.has_value());
    EXPECT_FALSE(request.Result().data.has_value());
    EXPECT_EQ(request.GetResponseDate(), std::nullopt);
    // Lets the held handler go on. The body must then arrive intact, so the earlier reads of
    // Result() must not have disturbed the pending request.
    server.Release();
    ASSERT_TRUE(WaitUntilComplete(request));
    EXPECT_EQ(request.GetData(), std::optional<std::string>("{}"));
}

// The settings trust the certificate from Certificate(), but this server presents the stranger's,
// so the TLS handshake fails although the host answers. That has to be an error with NONE, since
// the network itself works.
TEST(NetWebRequestCertificate, AServerWithAnotherCertificateFailsButIsNotOffline)
{
    net_testing::TestServer stranger(&server_tests::StrangerCertificate());
    stranger.Routes().Post("/json", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    stranger.Start();
    platform::HttpClient client(TrustingSettings(stranger));
    NetWebRequest request(client);
    request.SendWebRequest(client.Address("/json"), kSubmit);
    ASSERT_TRUE(WaitUntilComplete(request));
    const NetWebRequest::ResultType result = request.Result();
    EXPECT_FALSE(request.IsSuccess());
    EXPECT_EQ(result.data, std::nullopt);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_NE(result.error->back(), ' ');
    EXPECT_EQ(result.specialErrorCode, SpecialErrorCode::NONE);
}

} // namespace
