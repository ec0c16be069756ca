/*
 * Checks a list of per-enum records that is paired with a lookup by key. Saving fills the list up
 * with the enum values it lacks, loading builds the lookup from the list, and GetData reads the
 * lookup alone. The tests call the two serialisation hooks by hand in place of a real save or
 * load.
 */
#include "core/enumdata/EnumArray.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Declared in the order 2, 0, 1, so a result in numeric order cannot come from the declaration
// order by chance.
enum class Terrain { Water = 2, Rock = 0, Sand = 1 };

} // namespace

// A specialisation must stand in a namespace that encloses the template, so the unnamed namespace
// is closed around it. It must also come before the first use of EnumArray with Terrain.
template <>
struct LGF::EnumDataArray::EnumTraits<Terrain> {
    static constexpr std::array<std::pair<Terrain, std::string_view>, 3> Entries{
        {{Terrain::Water, "Water"}, {Terrain::Rock, "Rock"}, {Terrain::Sand, "Sand"}}};
};

namespace {

using LGF::EnumDataArray::EnumArray;
using LGF::EnumDataArray::ValueTypeBase;

struct TerrainData : ValueTypeBase<Terrain> {
    std::string colour = "unset";
};

using TerrainArray = EnumArray<Terrain, TerrainData>;

TEST(EnumArray, SavingAddsOneEntryPerValueInNumericOrder)
{
    TerrainArray array;
    array.OnBeforeSerialize();
    // The second save finds every value present and adds nothing, so the size stays at three.
    array.OnBeforeSerialize();
    ASSERT_EQ(array.Values().size(), 3u);
    EXPECT_EQ(array.Values()[0].enumType, Terrain::Rock);
    EXPECT_EQ(array.Values()[1].enumType, Terrain::Sand);
    EXPECT_EQ(array.Values()[2].enumType, Terrain::Water);
}

TEST(EnumArray, HandAddedEntryKeepsItsDataThroughTheNextSave)
{
    TerrainArray array;
    TerrainData sand;
    sand.enumType = Terrain::Sand;
    sand.colour = "yellow";
    array.Values().push_back(sand);
    array.OnBeforeSerialize();
    ASSERT_EQ(array.Values().size(), 3u);
    // The existing entry keeps index 0 although Rock has the lower number: a save does not sort
    // what is already there.
    EXPECT_EQ(array.Values()[0].enumType, Terrain::Sand);
    EXPECT_EQ(array.Values()[0].colour, "yellow");
}

TEST(EnumArray, LoadingRebuildsTheLookup)
{
    TerrainArray array;
    array.OnBeforeSerialize();
    for (auto& value : array.Values()) value.colour = "c" + std::to_string(static_cast<int>(value.enumType));
    // A loaded list may hold a repeat; the later entry wins.
    TerrainData extraRock;
    extraRock.enumType = Terrain::Rock;
    extraRock.colour = "grey";
    // The list now has four entries, with Rock at index 0 as "c0" and at index 3 as "grey".
    array.Values().push_back(extraRock);
    array.OnAfterDeserialize();

    EXPECT_EQ(array.GetData(Terrain::Water).colour, "c2");
    EXPECT_EQ(array.GetData(Terrain::Sand).colour, "c1");
    EXPECT_EQ(array.GetData(Terrain::Rock).colour, "grey");
    for (Terrain key : {Terrain::Water, Terrain::Rock, Terrain::Sand}) EXPECT_EQ(array.GetData(key).enumType, key);
}

TEST(EnumArray, KeyWithoutAnEntryIsAnError)
{
    TerrainArray array;
    // The lookup is empty until OnAfterDeserialize has run.
    EXPECT_THROW(array.GetData(Terrain::Rock), std::out_of_range); // before loading
    TerrainData water;
    water.enumType = Terrain::Water;
    array.Values().push_back(water);
    array.OnAfterDeserialize();
    EXPECT_NO_THROW(array.GetData(Terrain::Water));
    EXPECT_THROW(array.GetData(Terrain::Sand), std::out_of_range);
}

} // namespace
