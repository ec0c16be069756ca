#pragma once

#include "platform/math/Rect.h"

#include <optional>
#include <string>

namespace platform {
class Label;
class SceneObject;
} // namespace platform

namespace LGF {

// Label texts and rectangles of interface objects. Main thread only.
class ExtensionsUI {
public:
    // The text is shown exactly as given; the flag (a right-to-left fix on plain labels, a
    // re-localise on rich ones) changes nothing.
    static void SetTextNonLocalised(platform::Label& label, std::string text, bool flag = false);
    // No translation happens: the term itself becomes the text.
    static void SetLocalisionTerm(platform::Label& label, std::string localisationTerm);

    // The smallest rectangle enclosing both.
    static platform::Rect Combine(platform::Rect rect, platform::Rect other);
    // The world rectangle enclosing every rectangle transform on obj and its descendants
    // (inactive ones included), combined with rect when given; a zero-size rectangle at obj's
    // world x and y when there is none at all.
    static platform::Rect GetBoundsOfChildrenUI(const platform::SceneObject& obj,
                                                std::optional<platform::Rect> rect = std::nullopt);
};

} // namespace LGF
