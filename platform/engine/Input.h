#pragma once

#include "platform/engine/Key.h"
#include "platform/math/Vector2.h"

#include <array>

namespace platform {

// The primary pointer (the mouse stands in for the finger) and key edges for this frame.
// Screen positions are pixels with the origin at the bottom left.
class Input {
public:
    // While blocked (an overlay is up) the game sees no pointer and no keys, and presses of
    // the pointer are dropped, so none is left held when the overlay goes.
    bool PointerDown() const { return m_pointerDown && !IsBlocked(); } // pressed this frame
    bool PointerHeld() const { return m_pointerHeld && !IsBlocked(); }
    bool PointerUp() const { return m_pointerUp && !IsBlocked(); }     // released this frame
    Vector2 PointerPosition() const { return m_pointerPosition; }
    bool KeyDown(Key key) const { return m_keyDown[Index(key)] && !IsBlocked(); }
    bool KeyUp(Key key) const { return m_keyUp[Index(key)] && !IsBlocked(); }
    bool KeyHeld(Key key) const { return m_keyHeld[Index(key)] && !m_taken[Index(key)] && !IsBlocked(); }
    bool MultiTouchEnabled() const { return m_multiTouch; }
    void SetMultiTouchEnabled(bool enabled) { m_multiTouch = enabled; }
    // Counted, so two overlays up at once keep the game blocked until both are gone.
    void Block() { ++m_blockCount; }
    void Unblock()
    {
        if (m_blockCount > 0) --m_blockCount;
    }
    bool IsBlocked() const { return m_blockCount > 0; }
    // For overlays, blocked or not: true when the key went down this frame. The press is then
    // theirs: nobody sees it go down, be held or come up.
    bool ConsumeKeyDown(Key key);

    // Engine side: clear edges, then feed this frame's events.
    void BeginFrame();
    void PressPointer(Vector2 position);
    void ReleasePointer(Vector2 position);
    void MovePointer(Vector2 position);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void ReleaseAll();

private:
    static constexpr std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(Key::Count);

    bool m_pointerDown = false;
    bool m_pointerHeld = false;
    bool m_pointerUp = false;
    Vector2 m_pointerPosition{};
    std::array<bool, KEY_COUNT> m_keyDown{};
    std::array<bool, KEY_COUNT> m_keyUp{};
    std::array<bool, KEY_COUNT> m_keyHeld{};
    std::array<bool, KEY_COUNT> m_taken{}; // consumed presses, until their release
    bool m_multiTouch = false;
    int m_blockCount = 0;
};

} // namespace platform
