#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class SpriteLibrary;
struct Sprite;
} // namespace platform

class CatalogItemDefinition;

// The texts and pictures of catalogue items that the head card and the collection show.
class InventoryItemExtensions {
public:
    static constexpr const char* TERM_BCE = "GAME/BCE";

    // The item's set when it is a head or a powerup, else "".
    static std::string GetSetId(const CatalogItemDefinition& item);
    // "HEADS/NAME_<ID>" and "HEADS/BIO_<ID>" for a head, "" for anything else.
    static std::string GetHeadNameTerm(const CatalogItemDefinition& item);
    static std::string GetHeadBioTerm(const CatalogItemDefinition& item);
    // The name a player knows an item by: a head's name term, "GAME/POWERUP_<ID>" for a
    // powerup, else the id itself.
    static std::string GetDisplayNameTerm(const CatalogItemDefinition& item);
    // "SETS/" + the set id in capitals + `suffix` ("_PLURAL" for the collection's heading).
    static std::string GetSetTerm(std::string_view setId, std::string_view suffix = "");
    // "<born> - <died>", a year before the common era as its size and the localised "BCE".
    static std::string GetDate(const CatalogItemDefinition& item);
    // The head's photo, "Heads/<Id>/photo" under the sprites ("sprites/Heads/Tovrin/photo.svg");
    // "" for anything but a head.
    static std::string GetHeadPhotoName(const CatalogItemDefinition& item);
    static std::shared_ptr<platform::Sprite> LoadHeadPhoto(const CatalogItemDefinition& item, platform::SpriteLibrary& sprites,
                                                           int largestUsePixels = 0);
    // The head's article in the encyclopedia's edition of the current language.
    static std::string GetHeadBioWikiUrl(const CatalogItemDefinition& item);

private:
    static std::string HeadTerm(const CatalogItemDefinition& item, const char* prefix);
    static std::string Year(int year);
    static std::string Upper(std::string_view text);
};
