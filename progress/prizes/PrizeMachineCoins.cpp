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
    if (platform::SceneObject* mouth = Mouth()) m_originalMouthScale = mouth->GetTransform().LocalScale().x;
}

void PrizeMachineCoins::PlayCoinPrizeTrack(int /*trackSelection*/)
{
    if (m_musicPlaying || m_coinPrizeMusic.IsEmpty()) return;
    m_coinPrizeMusic.Start();
    m_musicPlaying = true;
}

void PrizeMachineCoins::StopMusic(bool allowFade)
{
    PlayCoinPrizeTrack(0);
    if (!m_coinPrizeMusic.IsEmpty())
        LGF::Sound::Stop(m_coinPrizeMusic, allowFade ? LGF::SoundStopMode::ALLOW_FADE_OUT : LGF::SoundStopMode::IMMEDIATE);
    m_musicPlaying = false;
}

void PrizeMachineCoins::SetMouthSquash(float value)
{
    if (platform::SceneObject* mouth = Mouth())
        mouth->GetTransform().SetLocalScale({m_originalMouthScale - value, m_originalMouthScale + value, 1.0f});
}

void PrizeMachineCoins::CoDoFarewell()
{
    platform::TweenEngine& tweens = GetEngine().Tweens();
    platform::SceneObject* self = &GetSceneObject();
    auto squash = [this](float v) { SetMouthSquash(v); };
    tweens.Value(self, 0.0f, 0.3f, 0.15f, squash).SetEase(Ease(LGF::EaseType::easeOutCubic));
    tweens.DelayedCall(self, 0.15f, [this, squash] {
        LGF::Sound::Play("event:/PrizeMachine/smile");
        GetEngine().Tweens().Value(&GetSceneObject(), 0.3f, 0.0f, 1.0f, squash).SetEase(Ease(LGF::EaseType::easeOutElastic)).SetOvershoot(3.0f);
    });
    tweens.DelayedCall(self, 0.2f, [this] { ShowMouth(m_smileMouth); });
    tweens.DelayedCall(self, 0.5f, [this] {
        if (platform::SceneObject* wink = m_winkEffect.Get()) {
            wink->SetActive(false);
            wink->SetActive(true);
            LGF::Sound::Play("event:/General/ding");
        }
    });
    tweens.DelayedCall(self, 1.5f, [this, squash] {
        GetEngine().Tweens().Value(&GetSceneObject(), 0.0f, 0.3f, 0.15f, squash);
    });
    tweens.DelayedCall(self, 1.65f, [this, squash] {
        GetEngine().Tweens().Value(&GetSceneObject(), 0.3f, 0.0f, 0.5f, squash).SetEase(Ease(LGF::EaseType::easeOutBack)).SetOvershoot(3.0f);
    });
    tweens.DelayedCall(self, 1.7f, [this] { ShowMouth(m_regularMouth); });
}
