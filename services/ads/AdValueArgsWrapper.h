#pragma once

#include "platform/services/ads/AdEvent.h"
#include "services/ads/AdProviderMobileSdk.h"

namespace LGF {

// A paid value of the SDK as the advert layer reads it; an unknown precision reads as 0.
class AdProviderMobileSdk::AdValueArgsWrapper final : public AdManager::IAdValueArgs {
public:
    explicit AdValueArgsWrapper(platform::AdValue value) : m_value(std::move(value)) {}

    std::int64_t Value() const override { return m_value.valueMicros; }
    std::string Currency() const override { return m_value.currencyCode; }
    std::int32_t Precision() const override;

private:
    platform::AdValue m_value;
};

} // namespace LGF
