/*
 * Classifies host names by their text alone, without a lookup. Both tests first lower the case and
 * drop one trailing dot, so "LOCALHOST." equals "localhost".
 */
#include "platform/net/HostNames.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {
namespace {

std::string LowerWithoutTrailingDot(std::string_view host)
{
    std::string lowered(host);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!lowered.empty() && lowered.back() == '.') lowered.pop_back();
    return lowered;
}

} // namespace

bool IsLoopbackHost(std::string_view host)
{
    std::string name = LowerWithoutTrailingDot(host);
    // inet_pton does not accept the brackets that surround an IPv6 host in a URL.
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    if (name == "localhost") return true;

    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, name.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

bool IsReservedInvalidName(std::string_view host)
{
    std::string name = LowerWithoutTrailingDot(host);
    // The leading dot keeps "notinvalid" from matching.
    constexpr std::string_view suffix = ".invalid";
    return name == "invalid"
        || (name.size() > suffix.size() && name.ends_with(suffix));
}

} // namespace platform
