/*
 * Checks a weighted random selector whose entries form a tree. Entries go into a flat list with
 * the index of their parent, Init links them into groups, InitSession follows, and SelectObject
 * refreshes what is available, draws, and descends into a group until it reaches a leaf. Masks,
 * missing items and ticks to sit out take entries out of the draw; if nothing is left, the first
 * entry's content is returned.
 */
#include "core/procgen/LarkSelector.h"

#include "platform/random/Random.h"
#include "platform/random/RandomGenerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using platform::Random;
using platform::RandomGenerator;

struct Thing {
    explicit Thing(std::string name)
        : name(std::move(name))
    {
    }
    virtual ~Thing() = default;
    std::string Name() const { return name; }
    std::string name;
};

struct ShinyThing : Thing {
    using Thing::Thing;
};

using Selector = LGF::ProcGen::LarkSelector<Thing>;
using Params = Selector::SelectionParams;

std::shared_ptr<Thing> MakeThing(const std::string& name)
{
    return std::make_shared<Thing>(name);
}

// The defaults describe a plain root entry: parent -1 means no parent, and no ticks are sat out
// after a pick. Other parents are positions in the order of the AddSelection calls.
Params Entry(std::shared_ptr<Thing> item, std::int32_t parent = -1, std::string label = {}, float maxChance = 1.0f,
             std::int32_t ticks = 0)
{
    Params params;
    params.m_item = std::move(item);
    params.m_parentIndex = parent;
    params.m_label = std::move(label);
    params.m_maxChance = maxChance;
    params.m_nonSelectTicks = ticks;
    return params;
}

class LarkSelectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Draws come from a process-wide generator. Its state is kept for TearDown, and the fixed
        // seed makes each test repeat the same picks.
        m_saved = Random::GetState();
        Random::InitState(3);
    }
    void TearDown() override { Random::SetState(m_saved); }

    // fruit { apple, pear }, stone, and an entry whose parent does not exist.
    void BuildFruitTree()
    {
        // This entry sits at position 0, which apple and pear name as their parent. Its label
        // differs from its item's name, so a result shows which of the two it came from.
        m_selector.AddSelection(Entry(MakeThing("fruit bowl"), -1, "fruit"));
        m_selector.AddSelection(Entry(MakeThing("apple"), 0, "apple"));
        m_selector.AddSelection(Entry(MakeThing("pear"), 0, "pear"));
        m_selector.AddSelection(Entry(MakeThing("stone"), -1, "stone"));
        m_selector.AddSelection(Entry(MakeThing("lost"), 9, "lost"));
        m_selector.Init();
        m_selector.InitSession();
    }

    Selector m_selector;

private:
    RandomGenerator::State m_saved{};
};

TEST_F(LarkSelectorTest, InitBuildsTheTreeFromParentIndices)
{
    BuildFruitTree();
    EXPECT_EQ(m_selector.GetNumSelectionsFlat(), 5);
    // The count is of leaves, not root entries: fruit contributes its two children and stone
    // itself. The entry with parent 9 stays in the flat list but is linked nowhere, so it adds
    // nothing here and cannot be looked up.
    EXPECT_EQ(m_selector.GetNumSelectionsTopLevel(), 3); // apple, pear, stone
    auto* fruit = m_selector.GetSelectionTopLevel("fruit");
    ASSERT_NE(fruit, nullptr);
    EXPECT_TRUE(fruit->HasSubSelections());
    EXPECT_EQ(fruit->GetNumSelectionsTopLevel(), 2);
    EXPECT_EQ(fruit->GetSubSelection(1)->Item()->Name(), "pear");
    EXPECT_EQ(m_selector.GetSelectionTopLevel("lost"), nullptr);
    EXPECT_EQ(m_selector.GetSelectionTopLevel("apple"), nullptr); // not a root entry

    // Building again does not stack a second copy of the tree.
    m_selector.Init();
    EXPECT_EQ(m_selector.GetNumSelectionsTopLevel(), 3);
}

TEST_F(LarkSelectorTest, TextFormNamesGroupsByLabelAndLeavesByItem)
{
    BuildFruitTree();
    EXPECT_EQ(m_selector.GetSelectionTopLevel("fruit")->ToString(), "fruit");
    EXPECT_EQ(m_selector.GetSelectionTopLevel("stone")->ToString(), "stone");
    // With neither an item nor children there is no name to take, and the label is not used as a
    // substitute.
    Selector::Selection empty(Entry(nullptr, -1, "nothing"));
    EXPECT_EQ(empty.ToString(), "Unknown Object");
}

TEST_F(LarkSelectorTest, SelectionsReachEveryLeafAndDescendIntoGroups)
{
    BuildFruitTree();
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(m_selector.SelectObject()->Name());
    EXPECT_EQ(seen, (std::set<std::string>{"apple", "pear", "stone"}));
}

TEST_F(LarkSelectorTest, PickFollowsTheSharedDrawAndSitsOutItsTicks)
{
    m_selector.AddSelection(Entry(MakeThing("light"), -1, "light", 1.0f, 1));
    m_selector.AddSelection(Entry(MakeThing("heavy"), -1, "heavy", 3.0f, 1));
    m_selector.Init();
    m_selector.InitSession();
    // Seeding comes after Init and InitSession, so nothing they do can shift the sequence that
    // reference repeats.
    Random::InitState(11);
    RandomGenerator reference(11);

    // The chances add up to 1 + 3 = 4, and the draw is matched against the running total: 0.8
    // gives light, 2.5 gives heavy.
    const float r = reference.Range(0.0f, 4.0f);
    const std::string expected = r <= 1.0f ? "light" : "heavy";
    const std::string other = expected == "light" ? "heavy" : "light";
    EXPECT_EQ(m_selector.SelectObject()->Name(), expected);
    // One tick to sit out: the next update leaves only the other entry.
    EXPECT_EQ(m_selector.SelectObject()->Name(), other);
    EXPECT_EQ(m_selector.GetNumValidSelections(), 0); // the pick left the available set
}

TEST_F(LarkSelectorTest, EverythingMaskedGivesTheFirstSelectionsContent)
{
    m_selector.AddSelection(Entry(MakeThing("first"), -1, "first"));
    m_selector.AddSelection(Entry(MakeThing("second"), -1, "second"));
    m_selector.Init();
    m_selector.InitSession();
    // A true result masks the item. With no candidate left, the selector falls back to the first
    // entry although it is masked too.
    m_selector.SetMaskingFunction([](const std::shared_ptr<Thing>&) { return true; });
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m_selector.SelectObject()->Name(), "first");
    EXPECT_EQ(m_selector.GetNumValidSelections(), 0);
}

TEST_F(LarkSelectorTest, NodeWithoutItemIsNeverAvailable)
{
    m_selector.AddSelection(Entry(nullptr, -1, "empty leaf"));
    m_selector.AddSelection(Entry(MakeThing("real"), -1, "real"));
    // This group sits at position 2 and has no item, which also shuts out its child, although the
    // child has one.
    m_selector.AddSelection(Entry(nullptr, -1, "empty group"));
    m_selector.AddSelection(Entry(MakeThing("child"), 2, "child"));
    m_selector.Init();
    m_selector.InitSession();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(m_selector.SelectObject()->Name(), "real");
        EXPECT_FALSE(m_selector.GetSelectionTopLevel("empty leaf")->IsAvailable());
    }
}

TEST_F(LarkSelectorTest, ManualMaskCountsOnlyWithAMaskingFunction)
{
    m_selector.AddSelection(Entry(MakeThing("masked"), -1, "masked"));
    m_selector.AddSelection(Entry(MakeThing("free"), -1, "free"));
    m_selector.Init();
    m_selector.InitSession();
    m_selector.GetSelectionTopLevel("masked")->SetManualMasked(true);

    // The manual flag is already set, yet it has no effect while no masking function is installed.
    std::set<std::string> withoutFunction;
    for (int i = 0; i < 40; ++i) withoutFunction.insert(m_selector.SelectObject()->Name());
    EXPECT_EQ(withoutFunction.count("masked"), 1u);

    // This function masks nothing itself; installing it is enough to make the manual flag count,
    // which then shows as a dynamic mask.
    m_selector.SetMaskingFunction([](const std::shared_ptr<Thing>&) { return false; });
    for (int i = 0; i < 40; ++i) EXPECT_EQ(m_selector.SelectObject()->Name(), "free");
    EXPECT_TRUE(m_selector.GetSelectionTopLevel("masked")->IsDynamicMasked());
}

TEST_F(LarkSelectorTest, MaskingFunctionSeesEachItem)
{
    BuildFruitTree();
    m_selector.SetMaskingFunction([](const std::shared_ptr<Thing>& item) { return item->Name() == "apple"; });
    for (int i = 0; i < 40; ++i) EXPECT_NE(m_selector.SelectObject()->Name(), "apple");
}

TEST_F(LarkSelectorTest, TypedSelectGivesNoneForOtherTypes)
{
    m_selector.AddSelection(Entry(std::make_shared<ShinyThing>("shiny"), -1, "shiny"));
    m_selector.Init();
    m_selector.InitSession();
    EXPECT_NE(m_selector.Select<ShinyThing>(), nullptr);

    Selector plain;
    plain.AddSelection(Entry(MakeThing("dull"), -1, "dull"));
    plain.Init();
    plain.InitSession();
    EXPECT_EQ(plain.Select<ShinyThing>(), nullptr);
}

TEST_F(LarkSelectorTest, EmptySelectorGivesNothing)
{
    m_selector.Init();
    m_selector.InitSession();
    // The fallback to the first entry needs an entry; without one the result is null.
    EXPECT_EQ(m_selector.SelectObject(), nullptr);
    EXPECT_EQ(m_selector.SelectTopLevel(), nullptr);
    EXPECT_EQ(m_selector.GetNumSelectionsTopLevel(), 0);
}

} // namespace
