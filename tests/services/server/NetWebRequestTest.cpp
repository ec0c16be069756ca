#include "services/server/NetWebRequest.h"

#include "services/server/RequestSubmit.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

// A loopback port that was just free: nothing listens on it.
int ClosedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

bool WaitUntilComplete(const NetWebRequest& request)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request.IsComplete() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    return request.IsComplete();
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
    std::string address;
};

class Unreachable : public ::testing::TestWithParam<OfflineCase> {};

TEST_P(Unreachable, IsReportedAsProbablyOffline)
{
    platform::HttpSettings settings;
    settings.allowPlainHttpToLoopback = true;
    platform::HttpClient client(settings);
    NetWebRequest request(client);
    std::string address = GetParam().address;
    if (address.empty()) address = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/Prod/submit/bopple";
    request.SendWebRequest(address, LarkGameServerIO::RequestSubmit{"u", "support", "{}"});
    ASSERT_TRUE(WaitUntilComplete(request));
    const NetWebRequest::ResultType result = request.Result();
    EXPECT_FALSE(request.IsSuccess());
    EXPECT_EQ(result.data, std::nullopt);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_FALSE(result.error->empty());
    EXPECT_NE(result.error->back(), ' ');
    EXPECT_EQ(result.specialErrorCode, NetWebRequest::ResultType::SpecialErrorCode::PROBABLY_OFFLINE);
}

const OfflineCase kOfflineCases[] = {
    {"ClosedPort", ""},
    {"UnresolvableHost", "https://nonexistent.invalid/Prod/submit/bopple"},
};
INSTANTIATE_TEST_SUITE_P(Table, Unreachable, ::testing::ValuesIn(kOfflineCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
