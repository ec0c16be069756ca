#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AdObject;

enum class AdType { Interstitial, Rewarded, Banner };

enum class AdEventKind {
    Loaded,
    FailedToLoad,
    Opened,
    Closed,
    Clicked, // the player left the app through the advert
    RewardEarned,
    FailedToShow,
    Paid,
};

// A paid impression as the SDK reports it: precision is passed on raw (1 estimated,
// 2 publisher provided, 3 precise, anything else unknown); the consumer maps it.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
    int precision = 0;
};

struct AdReward {
    std::string type;
    double amount = 0.0;
};

struct AdResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;
};

// One SDK callback. `sender` is the object that raised it; it may be empty or another
// object than the one whose listener receives it (scripted stale senders), as with a real SDK.
struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    std::shared_ptr<AdObject> sender;
    std::string message; // load or show failure text
    AdReward reward;     // RewardEarned
    AdValue value;       // Paid
    std::uint64_t serial = 0; // unique per simulator, in dispatch order
};

std::string_view AdTypeName(AdType type);
std::string_view AdEventKindName(AdEventKind kind);

} // namespace platform
