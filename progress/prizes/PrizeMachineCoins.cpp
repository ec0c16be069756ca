/*
 * Gives the coin machine its music loop and its goodbye face. Init must run first, since it
 * creates the loop and records the mouth's resting scale, which the squash tweens then build on.
 * The playing flag is shared by the two music methods, so choosing a track starts the loop once
 * and later calls only change its parameter. The farewell is a timed routine whose tweens and
 * waits overlap: the mouth picture changes while the face is still springing back.
 */
#include "progress/prizes/PrizeMachineCoins.h"

#include "core/sound/Sound.h"
#include "core/toolkit/EaseType.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenEngine.h"
#include "platform/video/SpriteRenderer.h"

namespace {
int Ease(LGF::EaseType ease) { return static_cast<int>(ease); }
} // namespace

void PrizeMachineCoins::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<PrizeMachineCoins>("PrizeMachineCoins");
    AddFields(builder).Field("m_winkEffect", &PrizeMachineCoins::m_winkEffect);
}

void PrizeMachineCoins::Init()
{
    m_prizeType = PrizeManager::PrizeBirdType::COIN;
    PrizeMachine::Init();
    m_coinPrizeMusic = LGF::Sound::Create("event:/PrizeMachine/blingyLoop");
    // With no mouth the scale keeps its default, and the squash then has nothing to act on.
    if (platform::SceneObject* mouth = Mouth()) m_originalMouthScale = mouth->GetTransform().LocalScale().x;
}

void PrizeMachineCoins::PlayCoinPrizeTrack(int trackSelection)
{
    if (m_coinPrizeMusic.IsEmpty()) return;
    if (!m_musicPlaying) {
        m_coinPrizeMusic.Start();
        m_musicPlaying = true;
    }
    m_coinPrizeMusic.SetParameter(TRACK_PARAMETER, static_cast<float>(trackSelection));
}

void PrizeMachineCoins::StopMusic(bool allowFade)
{
    PlayCoinPrizeTrack(0);
    if (!m_coinPrizeMusic.IsEmpty())
        LGF::Sound::Stop(m_coinPrizeMusic, allowFade ? LGF::SoundStopMode::ALLOW_FADE_OUT : LGF::SoundStopMode::IMMEDIATE);
    m_musicPlaying = false;
}

// Squash and stretch around the resting width: with a scale of 1, a value of 0.3 gives 0.7 wide
// and 1.3 tall, and 0 puts the mouth back.
void PrizeMachineCoins::SetMouthSquash(float value)
{
    if (platform::SceneObject* mouth = Mouth())
        mouth->GetTransform().SetLocalScale({m_originalMouthScale - value, m_originalMouthScale + value, 1.0f});
}

platform::Routine PrizeMachineCoins::CoDoFarewell()
{
    // The machine may be destroyed during a wait, so each step after one checks this reference
    // before it touches a member.
    platform::Ref<PrizeMachineCoins> self(this);
    auto squash = [self](float v) {
        if (PrizeMachineCoins* machine = self.Get()) machine->SetMouthSquash(v);
    };
    platform::TweenEngine& tweens = GetEngine().Tweens();
    platform::SceneObject* owner = &GetSceneObject();
    tweens.Value(owner, 0.0f, 0.3f, 0.15f, squash).SetEase(Ease(LGF::EaseType::easeOutCubic));
    co_await platform::Seconds{0.15f};
    if (!self) co_return;
    LGF::Sound::Play("event:/PrizeMachine/smile");
    tweens.Value(owner, 0.3f, 0.0f, 1.0f, squash).SetEase(Ease(LGF::EaseType::easeOutElastic)).SetOvershoot(3.0f);
    co_await platform::Seconds{0.05f};
    if (!self) co_return;
    ShowMouth(m_smileMouth);
    co_await platform::Seconds{0.3f};
    if (!self) co_return;
    if (platform::SceneObject* wink = m_winkEffect.Get()) {
        // Nothing here switches the effect off afterwards, so it goes off first to get a fresh
        // activation at each farewell.
        wink->SetActive(false);
        wink->SetActive(true);
        LGF::Sound::Play("event:/General/ding");
    }
    co_await platform::Seconds{1.0f};
    if (!self) co_return;
    tweens.Value(owner, 0.0f, 0.3f, 0.15f, squash);
    co_await platform::Seconds{0.15f};
    if (!self) co_return;
    tweens.Value(owner, 0.3f, 0.0f, 0.5f, squash).SetEase(Ease(LGF::EaseType::easeOutBack)).SetOvershoot(3.0f);
    co_await platform::Seconds{0.05f};
    if (self) ShowMouth(m_regularMouth);
}
