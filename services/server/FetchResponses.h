/*
 * Completes three nested records that LarkspireCentralClient only declares, each tying its members
 * to JSON names through Fields(). NewsUpdate.h is needed because news is held by value.
 */
#pragma once

#include "services/server/LarkspireCentralClient.h"
#include "services/server/NewsUpdate.h"

#include <cstdint>
#include <string>
#include <tuple>

// The shapes of the server's older answers; read and written by nothing.

struct LarkspireCentralClient::GameFetchResponse {
    std::string error;
    NewsUpdate news;
    std::int64_t serverTime = 0;

    // The quoted names are the JSON keys, so a member can be renamed freely while changing a
    // quoted name changes the format.
    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("error", &GameFetchResponse::error), platform::Field("news", &GameFetchResponse::news),
                          platform::Field("serverTime", &GameFetchResponse::serverTime));
    }
};

// Here gifts is a single catalog item, not a list, despite the plural key.
struct LarkspireCentralClient::GiftFetchResponse {
    std::string error;
    CatalogItemDefinition gifts;
    std::int64_t serverTime = 0;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("error", &GiftFetchResponse::error), platform::Field("gifts", &GiftFetchResponse::gifts),
                          platform::Field("serverTime", &GiftFetchResponse::serverTime));
    }
};

struct LarkspireCentralClient::GameFetch {
    std::string error;
    NewsUpdate news;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("error", &GameFetch::error), platform::Field("news", &GameFetch::news));
    }
};
