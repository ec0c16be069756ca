/*
 * Turns pointer and key events into held states that last and down/up edges that live until the
 * next BeginFrame. ConsumeKeyDown marks a press in m_taken, and ReleaseKey reads that mark later
 * to keep the release quiet.
 */
#include "platform/engine/Input.h"

namespace platform {

void Input::BeginFrame()
{
    m_pointerDown = false;
    m_pointerUp = false;
    m_keyDown.fill(false);
    m_keyUp.fill(false);
}

void Input::PressPointer(Vector2 position)
{
    m_pointerPosition = position;
    if (m_pointerHeld || IsBlocked()) return;
    m_pointerHeld = true;
    m_pointerDown = true;
}

void Input::ReleasePointer(Vector2 position)
{
    m_pointerPosition = position;
    // A press dropped while blocked never set the held state, so its release gives no up edge.
    // Blocking is not checked here, so a pointer already held can still be let go.
    if (!m_pointerHeld) return;
    m_pointerHeld = false;
    m_pointerUp = true;
}

void Input::MovePointer(Vector2 position) { m_pointerPosition = position; }

void Input::PressKey(Key key)
{
    if (m_keyHeld[Index(key)]) return;
    m_keyHeld[Index(key)] = true;
    m_keyDown[Index(key)] = true;
}

void Input::ReleaseKey(Key key)
{
    if (!m_keyHeld[Index(key)]) return;
    m_keyHeld[Index(key)] = false;
    m_keyUp[Index(key)] = !m_taken[Index(key)];
    m_taken[Index(key)] = false;
}

bool Input::ConsumeKeyDown(Key key)
{
    if (!m_keyDown[Index(key)]) return false;
    m_keyDown[Index(key)] = false;
    m_taken[Index(key)] = true;
    return true;
}

void Input::ReleaseAll()
{
    if (m_pointerHeld) ReleasePointer(m_pointerPosition);
    for (std::size_t i = 0; i < KEY_COUNT; ++i)
        if (m_keyHeld[i]) ReleaseKey(static_cast<Key>(i));
}

} // namespace platform
