/*
 * Builds the strings that stand for a catalogue item on screen: localisation terms, the date line,
 * the photo path and the wiki link. Terms and paths come from the item's id and class, while the
 * set, the dates and the link come from its custom-data record. An item of the wrong kind gives an
 * empty string, or a null sprite, instead of an error. Terms are returned as keys; only the era
 * suffix in Year is localised here.
 */
#include "progress/inventory/InventoryItemExtensions.h"

#include "core/localisation/Localisation.h"
#include "core/toolkit/ExtensionsStringBuilder.h"
#include "platform/video/SpriteLibrary.h"
#include "progress/inventory/CatalogItemDefinition.h"
#include "progress/inventory/InventoryBopple.h"

#include <cctype>
#include <cstdlib>

std::string InventoryItemExtensions::GetSetId(const CatalogItemDefinition& item)
{
    const auto* prize = InventoryCatalogCustomData::GetPrizeItem(item);
    return prize ? prize->set : std::string();
}

std::string InventoryItemExtensions::HeadTerm(const CatalogItemDefinition& item, const char* prefix)
{
    if (item.ItemClass != InventoryBopple::ITEM_CLASS_HEAD) return "";
    // Term keys are in capitals while ids need not be: "tovrin" with "HEADS/NAME_" gives
    // "HEADS/NAME_TOVRIN".
    return prefix + Upper(item.Id);
}

std::string InventoryItemExtensions::GetSetTerm(std::string_view setId, std::string_view suffix)
{
    return "SETS/" + Upper(setId) + std::string(suffix);
}

std::string InventoryItemExtensions::Upper(std::string_view text)
{
    std::string upper(text);
    // std::toupper is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast to unsigned char first.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::string InventoryItemExtensions::GetHeadNameTerm(const CatalogItemDefinition& item) { return HeadTerm(item, "HEADS/NAME_"); }

std::string InventoryItemExtensions::GetHeadBioTerm(const CatalogItemDefinition& item) { return HeadTerm(item, "HEADS/BIO_"); }

std::string InventoryItemExtensions::GetDisplayNameTerm(const CatalogItemDefinition& item)
{
    if (item.ItemClass == InventoryBopple::ITEM_CLASS_HEAD) return GetHeadNameTerm(item);
    if (item.ItemClass != InventoryBopple::ITEM_CLASS_POWERUP) return item.Id;
    return "GAME/POWERUP_" + Upper(item.Id);
}

std::string InventoryItemExtensions::Year(int year)
{
    if (year >= 0) return std::to_string(year);
    // Widened before the sign is flipped, because negating the smallest int would overflow. A year
    // of -399 becomes "399 " plus the localised term.
    return std::to_string(-static_cast<long long>(year)) + " " + LGF::Localisation::Localise(TERM_BCE);
}

std::string InventoryItemExtensions::GetDate(const CatalogItemDefinition& item)
{
    const auto* head = InventoryCatalogCustomData::GetCustomData<InventoryCatalogCustomData::Head>(item);
    if (!head) return "";
    // Each year carries its own suffix, so a life from -63 to 14 shows it on the first year only.
    // A record left at its defaults reads "0 - 0".
    return Year(head->born) + " - " + Year(head->died);
}

std::string InventoryItemExtensions::GetHeadPhotoName(const CatalogItemDefinition& item)
{
    if (item.ItemClass != InventoryBopple::ITEM_CLASS_HEAD) return "";
    return std::string("sprites/") + InventoryBopple::HEADS_PATH + "/" + LGF::ExtensionsStringBuilder::ToTitleCase(item.Id) +
           "/photo.svg";
}

std::shared_ptr<platform::Sprite> InventoryItemExtensions::LoadHeadPhoto(const CatalogItemDefinition& item,
                                                                         platform::SpriteLibrary& sprites, int largestUsePixels)
{
    const std::string name = GetHeadPhotoName(item);
    // The empty name marks an item that is not a head, so the sprite library is not asked for it.
    if (name.empty()) return nullptr;
    return sprites.Load(name, largestUsePixels);
}

std::string InventoryItemExtensions::GetHeadBioWikiUrl(const CatalogItemDefinition& item)
{
    const auto* head = InventoryCatalogCustomData::GetCustomData<InventoryCatalogCustomData::Head>(item);
    if (!head) return "";
    std::string language = LGF::Localisation::GetLanguageCode();
    // The language code becomes the host name's first label, which is written in lower case.
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "https://" + language + ".wikipedia.org/wiki/" + head->wiki;
}
