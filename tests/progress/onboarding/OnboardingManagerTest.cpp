/*
 * Covers the manager that decides which onboarding hints are due and remembers the ones already
 * shown. Points are registered with an optional condition, then Init brings in the saved names,
 * and after that acknowledging or un-acknowledging a point changes the list kept under the
 * "onboarding" key. Tests read that key directly to tell whether a call wrote anything. The last
 * two tests run coroutines on the host's scheduler to see when a wait for an event ends.
 */
#include "../support/StoreHost.h"

#include "core/save/GameSave.h"
#include "platform/log/LogCapture.h"
#include "platform/routine/Scheduler.h"
#include "progress/onboarding/OnboardingManager.h"
#include "progress/onboarding/OnboardingTriggers.h"

#include <gtest/gtest.h>

namespace {

using Event = OnboardingManager::OnboardingSequenceEvent;

class Onboarding : public ::testing::Test {
protected:
    // Init is left to the caller, so that a test can seed the store or register more points first.
    // The conditions read runs each time they are asked, which lets a test change it later, and
    // they capture the fixture, so the manager must not outlive it.
    std::unique_ptr<OnboardingManager> Make()
    {
        auto manager = std::make_unique<OnboardingManager>("onboarding", host.Save());
        manager->RegisterOnboardingPoint(OnboardingTriggers::OPTIONS, [this] { return runs >= 1; }, false);
        manager->RegisterOnboardingPoint(OnboardingTriggers::LEADERBOARD, [this] { return runs >= 3; }, false);
        manager->RegisterOnboardingPoint(OnboardingTriggers::COLLECTION, nullptr, false);
        return manager;
    }

    progress_tests::HostFixture host;
    platform::LogCapture log;
    int runs = 0;
};

TEST_F(Onboarding, AnUnregisteredSavedNameLeavesTheListAtTheNextWrite)
{
    host.Store().SetString("onboarding", R"({"points":["retired","options"]})");
    auto manager = Make();
    manager->Init();
    EXPECT_TRUE(manager->HasTriggered(OnboardingTriggers::OPTIONS));
    // Init ignores the unregistered name but does not write, so the stored text is still the old
    // one.
    EXPECT_EQ(host.Store().GetString("onboarding", ""), R"({"points":["retired","options"]})");
    // The write is built from the registered points that have been triggered, so "retired" falls
    // out and the new name goes to the end.
    manager->AcknowledgePoint(OnboardingTriggers::COLLECTION, true);
    EXPECT_EQ(host.Store().GetString("onboarding", ""), R"({"points":["options","collection"]})");
}

TEST_F(Onboarding, AcknowledgingTwiceNeitherDuplicatesNorWrites)
{
    auto manager = Make();
    manager->Init();
    manager->AcknowledgePoint(OnboardingTriggers::OPTIONS, true);
    EXPECT_EQ(host.Store().GetString("onboarding", ""), R"({"points":["options"]})");
    // The sentinel replaces the real text so that any write at all would show, even one with the
    // same content.
    host.Store().SetString("onboarding", "sentinel");
    manager->AcknowledgePoint(OnboardingTriggers::OPTIONS, true);
    EXPECT_EQ(host.Store().GetString("onboarding", ""), "sentinel");
    // Save has nothing new to store and leaves the sentinel too.
    manager->Save();
    EXPECT_EQ(host.Store().GetString("onboarding", ""), "sentinel");
}

TEST_F(Onboarding, ATriggeredPointStaysMetWhenItsConditionFails)
{
    runs = 1;
    auto manager = Make();
    manager->Init();
    EXPECT_TRUE(manager->ShouldTrigger(OnboardingTriggers::OPTIONS));
    // One run is short of the three this point asks for. COLLECTION has no condition and counts as
    // met.
    EXPECT_FALSE(manager->ShouldTrigger(OnboardingTriggers::LEADERBOARD));
    EXPECT_TRUE(manager->ShouldTrigger(OnboardingTriggers::COLLECTION));
    manager->AcknowledgePoint(OnboardingTriggers::OPTIONS, false);
    // The condition now fails, but an acknowledged point still counts as met. It should not
    // trigger, because it has already been shown.
    runs = 0;
    EXPECT_TRUE(manager->IsConditionMet(OnboardingTriggers::OPTIONS));
    EXPECT_FALSE(manager->ShouldTrigger(OnboardingTriggers::OPTIONS));
    EXPECT_FALSE(manager->IsConditionMet(OnboardingTriggers::LEADERBOARD));
}

TEST_F(Onboarding, UnregisteredNamesAndDuplicatesLogTheirLines)
{
    auto manager = Make();
    // The second registration is refused with a null result, and the first one keeps its
    // condition.
    EXPECT_EQ(manager->RegisterOnboardingPoint(OnboardingTriggers::OPTIONS, nullptr, false), nullptr);
    manager->Init();
    EXPECT_FALSE(manager->HasTriggered(OnboardingTriggers::WHATS_NEW));
    EXPECT_FALSE(manager->ShouldTrigger(OnboardingTriggers::WHATS_NEW));
    EXPECT_FALSE(manager->IsConditionMet(OnboardingTriggers::WHATS_NEW));
    EXPECT_TRUE(log.Contains("RegisterOnboardingPoint Trying to register point options more than once!"));
    EXPECT_TRUE(log.Contains("HasTriggered Testing unregistered point whatsNew"));
    // The two lines come from the ShouldTrigger call and from IsConditionMet, which logs under the
    // same name.
    EXPECT_EQ(log.Count("ShouldTrigger Testing unregistered point whatsNew"), 2u);
    // Un-acknowledging an unknown name must not create the key, so a first start leaves the store
    // untouched.
    manager->UnAcknowledgePoint(OnboardingTriggers::WHATS_NEW);
    EXPECT_FALSE(host.Store().HasKey("onboarding"));
}

TEST_F(Onboarding, UnAcknowledgingTakesTheNameOutAndWrites)
{
    auto manager = Make();
    manager->Init();
    manager->AcknowledgePoint(OnboardingTriggers::OPTIONS, false);
    manager->AcknowledgePoint(OnboardingTriggers::COLLECTION, false);
    // The two points were acknowledged without asking for a write, so this call is the one that
    // stores the list, already without the name removed.
    manager->UnAcknowledgePoint(OnboardingTriggers::OPTIONS);
    EXPECT_EQ(host.Store().GetString("onboarding", ""), R"({"points":["collection"]})");
    EXPECT_FALSE(manager->HasTriggered(OnboardingTriggers::OPTIONS));
}

TEST_F(Onboarding, EventPointsAreAutoTriggeredAndClearedTogether)
{
    host.Store().SetString("onboarding", R"({"points":["tapAnywhere","options"]})");
    auto manager = Make();
    // Registered before Init, so that the saved "tapAnywhere" is recognised when the names are
    // read.
    manager->RegisterEventOnboardingPoint("tapAnywhere", nullptr, false);
    EXPECT_TRUE(manager->IsEventOnboardingPoint("tapAnywhere"));
    manager->Init();
    EXPECT_EQ(manager->GetNextAutotriggeredPoint(), std::optional<std::string>("tapAnywhere"));
    // A next point exists, yet the call reports false here, so the two answers must not be taken
    // for one another.
    EXPECT_FALSE(manager->RunNextAutotriggeredOnboardingPoint());
    // Clearing removes the registration and the saved name together and writes at once; the
    // ordinary point "options" stays.
    manager->ClearEventTriggers();
    EXPECT_FALSE(manager->HasPoint("tapAnywhere"));
    EXPECT_EQ(manager->GetNextAutotriggeredPoint(), std::nullopt);
    EXPECT_EQ(host.Store().GetString("onboarding", ""), R"({"points":["options"]})");
}

TEST_F(Onboarding, TheTextEntryWaitEndsOnceTheEventIsTriggered)
{
    auto manager = Make();
    bool ended = false;
    // The closure has to stay in a named variable. The coroutine reaches its captures through the
    // closure object, which must still exist when later frames resume it.
    auto wait = [&]() -> platform::Routine {
        co_await manager->WaitForEvent(Event::TEXT_ENTRY_COMPLETE, host.Engine().GetInput());
        ended = true;
    };
    host.Engine().GetScheduler().Start(wait());
    // Several frames pass first, to show that the wait really depends on the event and does not
    // just end after a frame.
    host.Frames(3);
    EXPECT_FALSE(ended);
    manager->TriggerEvent(Event::TEXT_ENTRY_COMPLETE);
    host.Frames(2);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(log.Contains("Not Neccessary. Handled Internally"));
}

TEST_F(Onboarding, OtherEventsEndAtOnceAndTotalDoesNothing)
{
    auto manager = Make();
    bool ended = false;
    auto wait = [&]() -> platform::Routine {
        co_await manager->WaitForEvent(Event::TOTAL, host.Engine().GetInput());
        ended = true;
    };
    host.Engine().GetScheduler().Start(wait());
    // No frame has run yet. Start carries the routine up to its first real suspension, and waiting
    // for TOTAL has none.
    EXPECT_TRUE(ended);
    manager->TriggerEvent(Event::TOTAL);
    manager->TriggerEvent(static_cast<Event>(9));
    EXPECT_FALSE(log.Contains("Not Neccessary. Handled Internally"));
    // These two events log the line once each, while TOTAL and the value 9 passed without one.
    manager->TriggerEvent(Event::CLICKED_ANYWHERE);
    manager->TriggerEvent(Event::NONE);
    EXPECT_EQ(log.Count("Not Neccessary. Handled Internally"), 2u);
}

} // namespace
