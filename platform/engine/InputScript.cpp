/*
 * Keeps a list of input steps sorted by frame and plays them into an Input. The builder methods
 * and Parse all store through Add, which keeps the order that the search in Apply depends on.
 * Apply changes nothing in the script, so the same script can be played again.
 */
#include "platform/engine/InputScript.h"

#include "platform/engine/Input.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>

namespace platform {

InputScript& InputScript::Add(Step step)
{
    // upper_bound places the new step behind those of the same frame, so they run in the order
    // they were added. With frames 1, 5, 5 stored, another 5 goes last and a 3 goes after the 1.
    auto at = std::upper_bound(m_steps.begin(), m_steps.end(), step.frame,
        [](std::int64_t frame, const Step& s) { return frame < s.frame; });
    m_steps.insert(at, step);
    return *this;
}

InputScript& InputScript::Press(std::int64_t frame, Vector2 position) { return Add({frame, Action::PointerPress, position}); }
InputScript& InputScript::Release(std::int64_t frame, Vector2 position) { return Add({frame, Action::PointerRelease, position}); }
InputScript& InputScript::Move(std::int64_t frame, Vector2 position) { return Add({frame, Action::PointerMove, position}); }
InputScript& InputScript::KeyPress(std::int64_t frame, Key key) { return Add({frame, Action::KeyPress, {}, key}); }
InputScript& InputScript::KeyRelease(std::int64_t frame, Key key) { return Add({frame, Action::KeyRelease, {}, key}); }

InputScript& InputScript::Tap(std::int64_t frame, Vector2 position, std::int64_t holdFrames)
{
    Press(frame, position);
    // The release comes at least one frame later: a hold of 0 at frame 10 still releases at 11.
    // With both on one frame, Input would show the down and up edges but no held state.
    return Release(frame + std::max<std::int64_t>(1, holdFrames), position);
}

void InputScript::Apply(std::int64_t frame, Input& input) const
{
    // Only steps whose frame equals the given one run, so a frame number that is passed over
    // leaves its steps unplayed.
    auto first = std::lower_bound(m_steps.begin(), m_steps.end(), frame,
        [](const Step& s, std::int64_t f) { return s.frame < f; });
    for (auto it = first; it != m_steps.end() && it->frame == frame; ++it) {
        switch (it->action) {
        case Action::PointerPress: input.PressPointer(it->position); break;
        case Action::PointerRelease: input.ReleasePointer(it->position); break;
        case Action::PointerMove: input.MovePointer(it->position); break;
        case Action::KeyPress: input.PressKey(it->key); break;
        case Action::KeyRelease: input.ReleaseKey(it->key); break;
        }
    }
}

std::optional<Key> KeyFromName(std::string_view name)
{
    static constexpr std::pair<std::string_view, Key> names[] = {
        {"escape", Key::Escape}, {"back", Key::Escape}, {"space", Key::Space}, {"backspace", Key::Backspace},
        {"return", Key::Return}, {"r", Key::R}, {"t", Key::T}, {"h", Key::H}, {"f", Key::F},
        {"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up}, {"down", Key::Down}};
    // Any case: "Space" and "T" read as a newcomer would write them.
    std::string lower(name);
    // tolower needs a value in the unsigned char range, hence the lambda's parameter type.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [text, key] : names)
        if (text == lower) return key;
    return std::nullopt;
}

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string* error)
{
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // text.
        ++lineNumber;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::int64_t frame;
        std::string verb;
        // Reading a number fails on a blank line as well as on a wrong word; the check below tells
        // them apart. It accepts '\r', so blank lines with Windows line ends pass.
        if (!(words >> frame)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            return fail("expected a frame number");
        }
        if (!(words >> verb)) return fail("expected an action");
        if (verb == "press" || verb == "release" || verb == "move") {
            Vector2 position;
            if (!(words >> position.x >> position.y)) return fail("expected a position");
            const Action action = verb == "press" ? Action::PointerPress
                                : verb == "release" ? Action::PointerRelease : Action::PointerMove;
            script.Add({frame, action, position});
        } else if (verb == "key" || verb == "keyup") {
            std::string name;
            // A missing name leaves the string empty, which matches no entry and is reported as an
            // unknown key.
            words >> name;
            auto key = KeyFromName(name);
            if (!key) return fail("unknown key '" + name + "'");
            script.Add({frame, verb == "key" ? Action::KeyPress : Action::KeyRelease, {}, *key});
        } else {
            return fail("unknown action '" + verb + "'");
        }
    }
    return script;
}

} // namespace platform
