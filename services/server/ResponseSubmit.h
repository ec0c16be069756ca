#pragma once

#include "platform/data/JsonField.h"

#include <string>
#include <tuple>

namespace LarkGameServerIO {

// The server's answer to a submit: its result text and the key the data was stored under.
struct ResponseSubmit {
    std::string result;
    std::string key;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("result", &ResponseSubmit::result), platform::Field("key", &ResponseSubmit::key));
    }
};

} // namespace LarkGameServerIO
