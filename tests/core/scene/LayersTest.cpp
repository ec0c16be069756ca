/*
 * Pins the fixed tables and bit arithmetic for layers, sorting layers and tags. Masks are built
 * from layer ids, while layer names are looked up by position in a list, and the two numberings
 * drift apart where ids are skipped. The expected numbers are written out in full, so reordering
 * or renumbering a table fails here.
 */
#include "core/scene/Layers.h"
#include "core/scene/Tags.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using LGF::Layers;
using Id = LGF::Layers::LayerIds;
using Sorting = LGF::Layers::SortingLayerIds;

TEST(Layers, MasksShiftOneByTheIdModulo32)
{
    // Environment has id 11, and 1 << 11 is 2048. Player (8) and Pickup (9) together give 256 +
    // 512 = 768.
    EXPECT_EQ(Layers::ToMask(Id::Environment), 2048);
    EXPECT_EQ(Layers::GetMask({Id::Player, Id::Pickup}), 768);
    const std::vector<Id> ids = {Id::Player, Id::Pickup};
    EXPECT_EQ(Layers::GetMask(&ids), 768);
    EXPECT_EQ(Layers::GetMask(std::span<const Id>()), 0);
    EXPECT_EQ(Layers::GetMask(0), 1);
    // Bit 31 is the sign bit, hence the lowest int. 33 wraps to bit 1, giving 2, and -1 wraps to
    // bit 31.
    EXPECT_EQ(Layers::GetMask(31), std::numeric_limits<int>::min());
    EXPECT_EQ(Layers::GetMask(33), 2);
    EXPECT_EQ(Layers::GetMask(-1), std::numeric_limits<int>::min());
}

TEST(Layers, AMissingListIsAnArgumentErrorNamingIt)
{
    try {
        // The cast gives the null a type, which selects the overload taking a pointer to a vector.
        Layers::GetMask(static_cast<const std::vector<Id>*>(nullptr));
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "layerNames");
    }
}

TEST(Layers, TablesKeepTheirIdsAndOrder)
{
    const std::vector<std::pair<Id, int>> layers = {
        {Id::Default, 0}, {Id::TransparentFX, 1}, {Id::IgnoreRaycast, 2}, {Id::Water, 4}, {Id::UI, 5},
        {Id::Player, 8}, {Id::Pickup, 9}, {Id::Prize, 10}, {Id::Environment, 11}, {Id::PlayerTrigger, 12},
        {Id::PlayerLimb, 13}, {Id::Spinner, 14}, {Id::RenderTexture, 15}};
    for (auto [id, number] : layers) EXPECT_EQ(Layers::ToInt(id), number);

    const std::vector<std::pair<Sorting, int>> sorting = {
        {Sorting::Sky, -1085442181}, {Sorting::Scenery, -215551503}, {Sorting::BehindPlayer, -1522849469},
        {Sorting::Player, 1902916781}, {Sorting::Level, 1301493837}, {Sorting::Water, -1905255735},
        {Sorting::UI, -1996055761}, {Sorting::Default, 0}};
    // The loop indexes the real table by the expected size, so a size mismatch has to stop the
    // test first.
    ASSERT_EQ(Layers::m_sortingLayerOrder.size(), sorting.size());
    for (std::size_t i = 0; i < sorting.size(); ++i) {
        EXPECT_EQ(Layers::m_sortingLayerOrder[i], sorting[i].first);
        EXPECT_EQ(Layers::ToInt(sorting[i].first), sorting[i].second);
    }
    EXPECT_EQ(std::vector<std::string>(Layers::m_sortingLayerNames.begin(), Layers::m_sortingLayerNames.end()),
              (std::vector<std::string>{"Sky", "Scenery", "BehindPlayer", "Player", "Level", "Water", "UI", "Default"}));
}

TEST(Layers, LayerNamesArePositionsInTheNameList)
{
    EXPECT_EQ(Layers::GetLayerName(0), "Default");
    EXPECT_EQ(Layers::GetLayerName(2), "IgnoreRaycast");
    EXPECT_EQ(Layers::GetLayerName(3), "Water"); // position, not the Water layer's id 4
    // Ids 3, 6 and 7 are unused, so RenderTexture, id 15, sits at position 12, the last of 13
    // names.
    EXPECT_EQ(Layers::GetLayerName(12), "RenderTexture");
    EXPECT_EQ(Layers::GetLayerName(13), "");
    EXPECT_EQ(Layers::GetLayerName(-1), "");
}

TEST(Tags, EachEqualsItsName)
{
    EXPECT_EQ(LGF::Tags::PillarTop, "PillarTop");
    EXPECT_EQ(LGF::Tags::Untagged, "Untagged");
    EXPECT_EQ(LGF::Tags::Scare, "Scare");
}
