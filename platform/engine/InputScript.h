#pragma once

#include "platform/engine/Key.h"
#include "platform/math/Vector2.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Input;

// Presses and releases at given frames, for tests and automated play.
class InputScript {
public:
    enum class Action { PointerPress, PointerRelease, PointerMove, KeyPress, KeyRelease };
    struct Step {
        std::int64_t frame;
        Action action;
        Vector2 position{};
        Key key = Key::Space;
    };

    InputScript& Press(std::int64_t frame, Vector2 position);
    InputScript& Release(std::int64_t frame, Vector2 position);
    InputScript& Move(std::int64_t frame, Vector2 position);
    InputScript& Tap(std::int64_t frame, Vector2 position, std::int64_t holdFrames = 1);
    InputScript& KeyPress(std::int64_t frame, Key key);
    InputScript& KeyRelease(std::int64_t frame, Key key);

    // Lines "FRAME press X Y", "FRAME release X Y", "FRAME move X Y", "FRAME key NAME",
    // "FRAME keyup NAME"; '#' starts a comment. Gives none for a malformed script.
    static std::optional<InputScript> Parse(const std::string& text, std::string* error = nullptr);

    // Applies every step due at this frame.
    void Apply(std::int64_t frame, Input& input) const;
    bool Empty() const { return m_steps.empty(); }

private:
    InputScript& Add(Step step);
    std::vector<Step> m_steps;
};

std::optional<Key> KeyFromName(std::string_view name);

} // namespace platform
