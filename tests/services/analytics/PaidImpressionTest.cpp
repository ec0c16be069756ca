/*
 * Checks the analytics event built from an ad's earnings. A fixed earnings value is handed to the
 * cloud provider, and the recorded event is turned into short texts for comparison. The provider
 * has to be initialised and the world's check pumped before an impression is recorded.
 */
#include "../support/CloudWorld.h"

#include "services/ads/AdManager.h"
#include "services/analytics/AnalyticsProviderCloud.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using services_tests::CloudWorld;

namespace {

class PaidValue final : public LGF::AdManager::IAdValueArgs {
public:
    PaidValue(std::int64_t micros, std::string currency, std::int32_t precision)
        : m_micros(micros), m_currency(std::move(currency)), m_precision(precision)
    {
    }
    std::int64_t Value() const override { return m_micros; }
    std::string Currency() const override { return m_currency; }
    std::int32_t Precision() const override { return m_precision; }

private:
    std::int64_t m_micros;
    std::string m_currency;
    std::int32_t m_precision;
};

// Integers are written with a # so that a number and the same digits as text stay apart: an amount
// of 7 reads valuemicros=#7, while the unnamed precision 9 reads precision=9 because it is sent as
// a string. A parameter of another type makes std::get throw.
std::vector<std::string> Described(const platform::AnalyticsEventRecord& event)
{
    std::vector<std::string> parameters;
    for (const auto& parameter : event.parameters) {
        if (const auto* number = std::get_if<std::int64_t>(&parameter.value))
            parameters.push_back(parameter.name + "=#" + std::to_string(*number));
        else
            parameters.push_back(parameter.name + "=" + std::get<std::string>(parameter.value));
    }
    return parameters;
}

TEST(PaidImpression, IsDroppedBeforeTheSharedStartAndSentWithFourParametersAfter)
{
    CloudWorld world;
    LGF::AnalyticsProviderCloud analytics(world.cloud, world.analytics);
    analytics.Init([] { return true; }, std::nullopt);
    // The check has not answered yet. The impression is dropped and not queued, as the count of
    // two further down confirms.
    analytics.HandleAdEarningsEvent(PaidValue(1500, "EUR", 1), "early-network");
    EXPECT_TRUE(world.analytics.Events().empty());

    world.PumpCheck();
    // The amount is too large for 32 bits, so a narrowing anywhere on the way to the event would
    // change the number.
    analytics.HandleAdEarningsEvent(PaidValue(4'200'000'000'000, "USD", 3), "MobileNet");
    analytics.HandleAdEarningsEvent(PaidValue(7, "GBP", 9), "Odd");
    ASSERT_EQ(world.analytics.Events().size(), 2u);
    EXPECT_EQ(world.analytics.Events()[0].name, "paid_ad_impression");
    EXPECT_EQ(Described(world.analytics.Events()[0]),
              (std::vector<std::string>{"valuemicros=#4200000000000", "currency=USD", "precision=Precise", "network=MobileNet"}));
    EXPECT_EQ(Described(world.analytics.Events()[1]),
              (std::vector<std::string>{"valuemicros=#7", "currency=GBP", "precision=9", "network=Odd"}))
        << "a precision outside the named four goes as its number";
}

TEST(PaidImpression, PrecisionNames)
{
    CloudWorld world;
    LGF::AnalyticsProviderCloud analytics(world.cloud, world.analytics);
    analytics.Init([] { return true; }, std::nullopt);
    world.PumpCheck();
    for (int precision = 0; precision < 4; ++precision) analytics.HandleAdEarningsEvent(PaidValue(1, "EUR", precision), "n");
    std::vector<std::string> names;
    // Index 2 is the precision, after valuemicros and currency; this relies on the parameter order
    // checked in the test above.
    for (const auto& event : world.analytics.Events()) names.push_back(std::get<std::string>(event.parameters[2].value));
    EXPECT_EQ(names, (std::vector<std::string>{"Unknown", "Estimated", "PublisherProvided", "Precise"}));
}

} // namespace
