/*
 * Callbacks run in subscription order, a token removes exactly one of them, and removal is allowed
 * from inside a call.
 */
#include "platform/i18n/CallbackList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

TEST(CallbackList, RaisesInOrderAndUnsubscribesOneByToken)
{
    CallbackList<const std::string&> list;
    std::vector<std::string> calls;
    auto a = list.Subscribe([&](const std::string& s) { calls.push_back("a" + s); });
    list.Subscribe([&](const std::string& s) { calls.push_back("b" + s); });
    // Behaves just like the first callback, so removing by token must leave this one: the second
    // raise gives "b2" and "a2".
    list.Subscribe([&](const std::string& s) { calls.push_back("a" + s); });
    list.Raise("1");
    EXPECT_TRUE(list.Unsubscribe(a));
    EXPECT_FALSE(list.Unsubscribe(a));
    list.Raise("2");
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1", "b2", "a2"}));
}

TEST(CallbackList, CallbackMayUnsubscribeItselfWhileRaised)
{
    CallbackList<> list;
    int calls = 0;
    CallbackList<>::Token token = 0;
    // The callback reads the token by reference when it runs, by which time the assignment is
    // done.
    token = list.Subscribe([&] { ++calls; list.Unsubscribe(token); });
    list.Raise();
    list.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(list.Count(), 0u);
}
