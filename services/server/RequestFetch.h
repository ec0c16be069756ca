/*
 * Collects the wanted data types and the caller's selectors into one record whose fields are
 * listed for JSON.
 */
#pragma once

#include "platform/data/JsonField.h"
#include "services/server/ClientSelectionParams.h"

#include <string>
#include <tuple>
#include <vector>

namespace LarkGameServerIO {

// A request for some kinds of data, with who is asking.
struct RequestFetch {
    bool staging = false;
    LarkGameServerShared::ClientSelectionParams selectors;
    std::vector<std::string> dataTypes;

    // Returns the request itself, so several selectors can be chained in one expression; the value
    // is moved on into `selectors`.
    RequestFetch& AddSelector(std::string_view selector, std::string value)
    {
        selectors.SetValue(selector, std::move(value));
        return *this;
    }

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("staging", &RequestFetch::staging),
                          platform::Field("selectors", &RequestFetch::selectors),
                          platform::Field("dataTypes", &RequestFetch::dataTypes));
    }
};

} // namespace LarkGameServerIO
