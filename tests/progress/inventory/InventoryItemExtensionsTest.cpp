/*
 * Checks the texts derived from a catalogue item: its dates, translation terms, photo path, set
 * and article address. Items are built from short JSON strings, so neither a catalogue nor an
 * inventory is needed. CustomData is itself JSON held in a string, which is why its quotes are
 * escaped.
 */
#include "core/localisation/Localisation.h"
#include "progress/inventory/CatalogItemDefinition.h"
#include "progress/inventory/InventoryItemExtensions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Text that does not parse records a failure and gives an empty item, so the caller continues
// without reading an empty optional. ASSERT cannot be used in a function that returns a value.
CatalogItemDefinition Item(const char* json)
{
    auto item = CatalogItemDefinition::FromJson(json);
    EXPECT_TRUE(item) << json;
    return item ? std::move(*item) : CatalogItemDefinition{};
}

// Each year is handled by itself: a negative one loses its sign and gains the term. From -20 to 31
// only the first year carries it. An item without dates gives an empty string.
TEST(InventoryItemExtensions, DatesBeforeTheCommonEraCarryTheLocalisedTerm)
{
    const std::string bce = LGF::Localisation::Localise("GAME/BCE");
    const auto ancient = Item(R"({"Id":"odela","ItemClass":"head","CustomData":"{\"born\":-356,\"died\":-323}"})");
    EXPECT_EQ(InventoryItemExtensions::GetDate(ancient), "356 " + bce + " - 323 " + bce);
    const auto modern = Item(R"({"Id":"serafina","ItemClass":"head","CustomData":"{\"born\":1879,\"died\":1955}"})");
    EXPECT_EQ(InventoryItemExtensions::GetDate(modern), "1879 - 1955");
    const auto straddling = Item(R"({"Id":"hektor","ItemClass":"head","CustomData":"{\"born\":-20,\"died\":31}"})");
    EXPECT_EQ(InventoryItemExtensions::GetDate(straddling), "20 " + bce + " - 31");
    const auto powerup = Item(R"({"Id":"revive","ItemClass":"powerup"})");
    EXPECT_EQ(InventoryItemExtensions::GetDate(powerup), "");
}

TEST(InventoryItemExtensions, HeadTermsAndPhotoFollowTheId)
{
    const auto head = Item(R"({"Id":"tovrin","ItemClass":"head","CustomData":"{\"set\":\"makers\"}"})");
    EXPECT_EQ(InventoryItemExtensions::GetHeadNameTerm(head), "HEADS/NAME_TOVRIN");
    EXPECT_EQ(InventoryItemExtensions::GetHeadBioTerm(head), "HEADS/BIO_TOVRIN");
    EXPECT_EQ(InventoryItemExtensions::GetHeadPhotoName(head), "sprites/Heads/Tovrin/photo.svg");
    EXPECT_EQ(InventoryItemExtensions::GetSetId(head), "makers");

    // Name, biography and photo exist for heads alone, so a powerup gets empty strings. The set id
    // does not depend on the class and is still returned.
    const auto powerup = Item(R"({"Id":"revive","ItemClass":"powerup","CustomData":"{\"set\":\"aids\"}"})");
    EXPECT_EQ(InventoryItemExtensions::GetHeadNameTerm(powerup), "");
    EXPECT_EQ(InventoryItemExtensions::GetHeadBioTerm(powerup), "");
    EXPECT_EQ(InventoryItemExtensions::GetHeadPhotoName(powerup), "");
    EXPECT_EQ(InventoryItemExtensions::GetSetId(powerup), "aids");

    const auto bundle = Item(R"({"Id":"coins25","ItemClass":"bundle"})");
    EXPECT_EQ(InventoryItemExtensions::GetSetId(bundle), "");
}

TEST(InventoryItemExtensions, TheArticleAddressUsesTheLanguageInLowerCase)
{
    const auto head = Item(R"({"Id":"tovrin","ItemClass":"head","CustomData":"{\"wiki\":\"Tovrin_Halloway\"}"})");
    const std::string url = InventoryItemExtensions::GetHeadBioWikiUrl(head);
    // The expected address takes the current language code, so the test does not depend on one
    // fixed language.
    EXPECT_EQ(url, "https://" + LGF::Localisation::GetLanguageCode() + ".wikipedia.org/wiki/Tovrin_Halloway");
}

} // namespace
