#pragma once

#include "platform/video/Sprite.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// Named rectangles of one image, in the order the sheet lists them (inline sprite tags
// refer to them by that index).
class SpriteSheet {
public:
    void Add(std::shared_ptr<Sprite> sprite) { m_sprites.push_back(std::move(sprite)); }
    std::size_t Count() const { return m_sprites.size(); }
    // None when out of range.
    std::shared_ptr<Sprite> At(std::size_t index) const { return index < m_sprites.size() ? m_sprites[index] : nullptr; }
    std::shared_ptr<Sprite> Find(std::string_view name) const
    {
        for (const auto& sprite : m_sprites)
            if (sprite->name == name) return sprite;
        return nullptr;
    }

private:
    std::vector<std::shared_ptr<Sprite>> m_sprites;
};

} // namespace platform
