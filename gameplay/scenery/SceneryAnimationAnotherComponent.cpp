/*
 * Passes start and stop on to the game's scenery animation manager, and does nothing when there is
 * none.
 */
#include "gameplay/scenery/SceneryAnimationAnotherComponent.h"

#include "gameplay/root/Game.h"

void SceneryAnimationAnotherComponent::StartAnim()
{
    if (SceneryAnimationManager* manager = Game::SceneryAnimManager()) manager->StartAnim(*this);
}

void SceneryAnimationAnotherComponent::StopAnim()
{
    if (SceneryAnimationManager* manager = Game::SceneryAnimManager()) manager->StopAnim(*this);
}
