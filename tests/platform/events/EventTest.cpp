/*
 * The tests fix the order in which subscribers are called and what happens when the list changes
 * during a Raise().
 */
#include "platform/events/Event.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

TEST(Event, RaisesInSubscriptionOrderAndUnsubscribesByToken)
{
    Event<int> event;
    std::vector<int> seen;
    event.Subscribe([&](int v) { seen.push_back(v * 1); });
    auto middle = event.Subscribe([&](int v) { seen.push_back(v * 10); });
    event.Subscribe([&](int v) { seen.push_back(v * 100); });
    event.Raise(1);
    // Only the factor 10 drops out, so raising 2 gives 2 and 200.
    event.Unsubscribe(middle);
    event.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 100, 2, 200}));
}

TEST(Event, ChangesDuringRaiseApplyFromTheNextRaise)
{
    Event<> event;
    std::vector<char> seen;
    // Declared first because the callback captures it by reference; it gets its value before the
    // first Raise().
    EventToken second;
    event.Subscribe([&] {
        seen.push_back('a');
        event.Unsubscribe(second);
        event.Subscribe([&] { seen.push_back('c'); });
    });
    second = event.Subscribe([&] { seen.push_back('b'); });
    event.Raise();
    EXPECT_EQ(seen, (std::vector<char>{'a'}));
    seen.clear();
    event.Raise();
    EXPECT_EQ(seen, (std::vector<char>{'a', 'c'}));
}
