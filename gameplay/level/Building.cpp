/*
 * Recolours a building from a theme and shows or raises its flags by scaling: flags widen along x,
 * poles grow along y. SetFlag jumps straight to the shown or hidden scale, while RaiseFlag tweens
 * to the shown one. Both call CancelTweens first, so a raise still running can't write over the
 * new state. Empty references to the text, flags and poles are skipped.
 */
#include "gameplay/level/Building.h"

#include "core/toolkit/EaseType.h"
#include "core/tween/TweenExtensions.h"
#include "gameplay/level/Theme.h"
#include "platform/video/MeshRenderer.h"
#include "platform/video/SortingLayers.h"
#include "platform/video/SpriteRenderer.h"
#include "platform/video/WorldText.h"

#include <algorithm>

using LGF::TweenExtensions;

namespace {

constexpr float FLAG_RAISE_SECONDS = 0.3f;
constexpr float FLAG_RAISE_DELAY = 0.15f;
constexpr platform::Color TEXT_LIFT{0.2f, 0.2f, 0.2f, 1.0f};

platform::Color ClampedSum(platform::Color a, platform::Color b)
{
    // Lifting a bright pillar colour can pass 1, so each channel is capped: 0.9 + 0.2 gives 1.0,
    // and an alpha of 1 + 1 stays 1.
    const platform::Color sum = a + b;
    return {std::min(sum.r, 1.0f), std::min(sum.g, 1.0f), std::min(sum.b, 1.0f), std::min(sum.a, 1.0f)};
}

} // namespace

void Building::SetColor(const Theme& theme)
{
    for (auto* sprite : GetSceneObject().GetComponentsInChildren<platform::SpriteRenderer>(true))
        sprite->SetColor(theme.Pillars());
    if (auto* text = m_sectionText.Get()) text->SetColor(ClampedSum(theme.Pillars(), TEXT_LIFT));
    for (const auto& flag : m_flags)
        if (auto* renderer = flag.Get()) renderer->GetMaterial().SetColor("_Color", theme.Flag());
    if (auto* own = GetSceneObject().GetComponent<platform::MeshRenderer>()) {
        own->SetSortingLayerId(platform::SortingLayers::BehindPlayer);
        own->SetSortingOrder(10);
    }
}

void Building::CancelTweens()
{
    for (const auto& flag : m_flags)
        if (auto* renderer = flag.Get()) TweenExtensions::TweenCancel(renderer->GetSceneObject());
    for (const auto& pole : m_flagpoles)
        if (auto* object = pole.Get()) TweenExtensions::TweenCancel(*object);
}

void Building::SetFlag(bool visible)
{
    CancelTweens();
    for (const auto& flag : m_flags) {
        if (auto* renderer = flag.Get()) {
            auto& transform = renderer->GetSceneObject().GetTransform();
            auto scale = transform.LocalScale();
            scale.x = visible ? FLAG_SCALE : 0.0f;
            transform.SetLocalScale(scale);
        }
    }
    for (const auto& pole : m_flagpoles) {
        if (auto* object = pole.Get()) {
            auto scale = object->GetTransform().LocalScale();
            scale.y = visible ? 1.0f : 0.0f;
            object->GetTransform().SetLocalScale(scale);
        }
    }
}

void Building::RaiseFlag()
{
    // The tweens start from the current scales, so a visible rise needs SetFlag(false) beforehand.
    // Poles start at once and flags 0.15 s later; at 0.3 s each, the whole raise ends after 0.45
    // s.
    CancelTweens();
    for (const auto& flag : m_flags)
        if (auto* renderer = flag.Get())
            TweenExtensions::TweenScaleX(renderer->GetSceneObject(), FLAG_SCALE, FLAG_RAISE_SECONDS)
                .SetDelay(FLAG_RAISE_DELAY);
    for (const auto& pole : m_flagpoles)
        if (auto* object = pole.Get())
            TweenExtensions::TweenScaleY(*object, 1.0f, FLAG_RAISE_SECONDS)
                .SetEase(static_cast<int>(LGF::EaseType::easeOutCubic));
}
