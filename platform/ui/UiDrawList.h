#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Canvas;
class Label;
class RawImage;

// One thing to draw, already in screen pixels (origin bottom left), back to front.
struct UiDrawCommand {
    enum class Kind { Image, RawImage, Text, InlineSprite };
    Kind kind = Kind::Image;
    // Lower left, upper left, upper right, lower right.
    std::array<Vector2, 4> corners{};
    Color color = Color::White();
    // Images: the sprite asset and how it fills the quad; inline sprites: the label's sheet.
    std::string sprite;
    std::shared_ptr<Sprite> spriteAsset;
    Image::Type imageType = Image::Type::Simple;
    bool fillCenter = true;
    bool preserveAspect = false;
    int spriteIndex = -1;
    const RawImage* rawImage = nullptr;
    // Text: the run, its font and its size in pixels.
    const Label* label = nullptr;
    std::string text;
    std::string font;
    float pixelSize = 0.0f;
    bool bold = false;
    // Pixels per canvas unit, for slicing borders and text.
    float scale = 1.0f;
    // The masks' rectangle in pixels, when any mask is above.
    std::optional<Rect> clip;
};

// Turns the showing canvases into draw commands, in drawing order.
class UiDrawList {
public:
    static void Build(const std::vector<Canvas*>& canvasesInOrder, std::vector<UiDrawCommand>& out);
};

} // namespace platform
