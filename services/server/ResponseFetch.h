#pragma once

#include "platform/data/JsonField.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace LarkGameServerIO {

// The server's answer to a fetch: one item per kind of data, each carrying its own JSON as
// one text, and the server's time (milliseconds since 1970; 0 when absent).
struct ResponseFetch {
    struct DataItem {
        std::string dataType;
        std::string data;

        static constexpr auto Fields()
        {
            return std::tuple(platform::Field("dataType", &DataItem::dataType), platform::Field("data", &DataItem::data));
        }
    };

    std::vector<DataItem> items;
    std::int64_t serverTime = 0;

    std::optional<std::string> GetData(std::string_view dataType) const
    {
        for (const DataItem& item : items)
            if (item.dataType == dataType) return item.data;
        return std::nullopt;
    }
    void AddItem(std::string dataType, std::string data) { items.push_back({std::move(dataType), std::move(data)}); }

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("items", &ResponseFetch::items),
                          platform::Field("serverTime", &ResponseFetch::serverTime));
    }
};

} // namespace LarkGameServerIO
