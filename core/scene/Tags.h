/*
 * Gathers the tag texts as compile-time string views, so each spelling lives in one place and a
 * mistyped constant fails to compile. The views point at string literals, which last for the whole
 * run, so they can be kept without copying. Each text equals its constant's name, capitals
 * included.
 */
#pragma once

#include <string_view>

namespace LGF {

// The project's object tags.
struct Tags {
    static constexpr std::string_view Checkpoint = "Checkpoint";
    static constexpr std::string_view Death = "Death";
    static constexpr std::string_view EditorOnly = "EditorOnly";
    static constexpr std::string_view Finish = "Finish";
    static constexpr std::string_view GameController = "GameController";
    static constexpr std::string_view MainCamera = "MainCamera";
    static constexpr std::string_view Pickup = "Pickup";
    static constexpr std::string_view PillarTop = "PillarTop";
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view Respawn = "Respawn";
    static constexpr std::string_view Scare = "Scare";
    static constexpr std::string_view Untagged = "Untagged";
    static constexpr std::string_view Wall = "Wall";
};

} // namespace LGF
