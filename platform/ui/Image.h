#pragma once

#include "platform/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace platform {

struct Sprite;

// A sprite drawn into the rectangle; sliced keeps the sprite's borders unstretched. The
// sprite is named by its asset ("sprites/coin.svg", or "sprites/ui.json#panel" for a member
// of a sheet) or handed over at run time. Without one it is a plain rectangle of its colour.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled };

    static void Register(ComponentRegistry& registry);

    const std::string& SpriteName() const { return m_sprite; }
    void SetSpriteName(std::string sprite)
    {
        m_sprite = std::move(sprite);
        m_asset.reset();
    }
    // A loaded sprite wins over the name.
    const std::shared_ptr<platform::Sprite>& SpriteAsset() const { return m_asset; }
    void SetSpriteAsset(std::shared_ptr<platform::Sprite> sprite) { m_asset = std::move(sprite); }
    Type GetType() const { return m_type; }
    void SetType(Type type) { m_type = type; }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }
    // A sliced sprite without its centre draws only the frame.
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool on) { m_fillCenter = on; }

private:
    std::string m_sprite;
    std::shared_ptr<platform::Sprite> m_asset;
    Type m_type = Type::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
};

NLOHMANN_JSON_SERIALIZE_ENUM(Image::Type, {{Image::Type::Simple, "Simple"},
                                           {Image::Type::Sliced, "Sliced"},
                                           {Image::Type::Tiled, "Tiled"}})

} // namespace platform
