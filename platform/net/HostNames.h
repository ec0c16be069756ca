#pragma once

#include <string_view>

namespace platform {

// Loopback hosts as written in an address: 127.0.0.0/8, ::1 (with or without brackets)
// and "localhost", which curl and our resolver map to loopback without asking DNS.
bool IsLoopbackHost(std::string_view host);

// Names under the special-use domain "invalid" never resolve; they are answered locally
// as a resolution failure instead of being sent to a resolver.
bool IsReservedInvalidName(std::string_view host);

} // namespace platform
