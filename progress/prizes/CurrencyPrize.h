#pragma once

#include "platform/scene/Ref.h"
#include "platform/video/WorldText.h"
#include "progress/prizes/PrizeObject.h"

// A coin ball with its amount written on it.
class CurrencyPrize : public PrizeObject {
public:
    static void Register(platform::ComponentRegistry& registry);

    // The coins a bundle gives: its first currency amount, 0 without one.
    static int BundleValue(const CatalogItemDefinition& item);

    void Init(PrizeMachine& machine, PrizeHandle record, int value);

    platform::Ref<platform::WorldText> m_amount;
};
