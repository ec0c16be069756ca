#pragma once

#include "platform/engine/Input.h"

namespace platform {

// One holder's share of the input block: an overlay holds it while it shows, and it is let go
// when the holder goes, so a destroyed overlay never leaves the game blocked.
class InputBlock {
public:
    explicit InputBlock(Input& input) : m_input(input) {}
    ~InputBlock() { Hold(false); }
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

    void Hold(bool held)
    {
        if (held == m_held) return;
        m_held = held;
        if (held) m_input.Block();
        else m_input.Unblock();
    }
    bool IsHeld() const { return m_held; }
    Input& GetInput() const { return m_input; }

private:
    Input& m_input;
    bool m_held = false;
};

} // namespace platform
