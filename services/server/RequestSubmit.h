#pragma once

#include "platform/data/JsonField.h"

#include <string>
#include <tuple>

namespace LarkGameServerIO {

// Data submitted to the game server: the submitted record's own JSON carried as one text.
struct RequestSubmit {
    std::string uid;
    std::string dataType;
    std::string dataValue;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("uid", &RequestSubmit::uid), platform::Field("dataType", &RequestSubmit::dataType),
                          platform::Field("dataValue", &RequestSubmit::dataValue));
    }
};

} // namespace LarkGameServerIO
