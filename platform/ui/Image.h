#pragma once

#include "platform/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include <string>

namespace platform {

// A sprite (by its asset name) drawn into the rectangle; sliced keeps the sprite's borders
// unstretched. Without a sprite it is a plain rectangle of its colour.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled };

    static void Register(ComponentRegistry& registry);

    const std::string& Sprite() const { return m_sprite; }
    void SetSprite(std::string sprite) { m_sprite = std::move(sprite); }
    Type GetType() const { return m_type; }
    void SetType(Type type) { m_type = type; }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }
    // A sliced sprite without its centre draws only the frame.
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool on) { m_fillCenter = on; }

private:
    std::string m_sprite;
    Type m_type = Type::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
};

NLOHMANN_JSON_SERIALIZE_ENUM(Image::Type, {{Image::Type::Simple, "Simple"},
                                           {Image::Type::Sliced, "Sliced"},
                                           {Image::Type::Tiled, "Tiled"}})

} // namespace platform
