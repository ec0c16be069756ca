/*
 * Places a best-score banner at a target in the world and slides it to its anchored origin, with a
 * text and a sprite for the game's or the character's best. ShowBest records where the banner
 * starts, and MoveBest uses that start to place it by progress, so ShowBest has to come first.
 */
#include "ui/screens/UIBestScore.h"

#include "core/toolkit/EaseType.h"
#include "gameplay/root/Game.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>

void UIBestScore::Register(platform::ComponentRegistry& registry)
{
    registry.Register<UIBestScore>("UIBestScore")
        .Field("m_rect", &UIBestScore::m_rect)
        .Field("m_canvasGroup", &UIBestScore::m_canvasGroup)
        .Field("m_milestoneSprite", &UIBestScore::m_milestoneSprite)
        .Field("m_text", &UIBestScore::m_text);
}

// A bare name such as "star" becomes "sprites/star.svg". Empty names, names ending in .svg or
// .json and names containing '#' pass through unchanged.
std::string UIBestScore::SpritePath(const std::string& name)
{
    if (name.empty() || name.ends_with(".svg") || name.ends_with(".json") || name.find('#') != std::string::npos)
        return name;
    return "sprites/" + name + ".svg";
}

void UIBestScore::Init() { GetSceneObject().SetActive(false); }

void UIBestScore::ShowBest(const platform::Transform& target, const std::string& text, bool isGameBest)
{
    platform::TweenEngine& tweens = GetEngine().Tweens();
    platform::CanvasGroup* group = m_canvasGroup.Get();
    if (group) {
        // Stops tweens still running on the group, so an earlier fade cannot pull the restored
        // alpha down again.
        tweens.Cancel(group->GetSceneObject());
        group->SetAlpha(1.0f);
    }
    GetSceneObject().SetActive(true);
    GetTransform().SetPosition(target.Position() + platform::Vector3{TARGET_OFFSET_X, TARGET_OFFSET_Y, 0.0f});
    if (platform::Label* label = m_text.Get()) label->SetText(text);
    m_prog = 0.0f;
    if (platform::Image* picture = m_milestoneSprite.Get())
        if (const Game* game = Game::Instance())
            picture->SetSpriteName(SpritePath(isGameBest ? game->GameBestSprite() : game->CharBestSprite()));
    platform::RectTransform* rect = m_rect.Get();
    if (!rect) return;
    // Read after SetPosition, so it holds the target's place in anchored coordinates.
    m_bestStartPos = rect->AnchoredPosition();
    platform::UiTweens::AnchoredPosition(tweens, *rect, {0.0f, 0.0f}, SLIDE_TIME)
        .SetEase(static_cast<int>(LGF::EaseType::easeOutCubic));
}

// Progress is clamped to 0..1. From a start of (200, -100), 0.25 gives (150, -75) and 1 gives the
// origin.
void UIBestScore::MoveBest(float prog)
{
    m_prog = std::clamp(prog, 0.0f, 1.0f);
    if (platform::RectTransform* rect = m_rect.Get()) rect->SetAnchoredPosition(m_bestStartPos * (1.0f - m_prog));
}

void UIBestScore::SetAlpha(float alpha)
{
    if (platform::CanvasGroup* group = m_canvasGroup.Get()) group->SetAlpha(alpha);
}
