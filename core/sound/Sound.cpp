/*
 * Routes the game's sounds to one backend and ties muting to the options and to adverts. All state
 * is static: the backend, the option flags and a single advert subscription. SetBackend belongs
 * before Init, because Init applies the sound-effects option at once and SetBackend does not
 * repeat it. Play keeps nothing, while Create and PlayAndRemember return an instance that the
 * caller later hands to Stop.
 */
#include "core/sound/Sound.h"

#include "core/options/PlayerOptions.h"
#include "platform/log/Logger.h"

namespace LGF {

void Sound::SetBackend(SoundBackend* backend)
{
    s_backend = backend;
}

void Sound::Init(const PlayerOptions& options, AdEvent* adEvent)
{
    Init(options.SoundEffects(), options.Music(), adEvent);
}

void Sound::Init(bool soundEffects, bool music, AdEvent* adEvent)
{
    SetSFXEnabled(soundEffects);
    SetMusicEnabled(music);
    // The old subscription ends first, so a repeated Init never leaves two handlers; a null event
    // then simply means not listening.
    if (s_adEvent) s_adEvent->Unsubscribe(s_adToken);
    s_adEvent = adEvent;
    s_adToken = {};
    if (s_adEvent)
        s_adToken = s_adEvent->Subscribe([](AdOfferType adType, AdEventType eventType) { OnAdEvent(adType, eventType); });
}

void Sound::ForgetAdEvent(const AdEvent* adEvent)
{
    // An owner whose event is not the one heard may call this without disturbing the current
    // subscription.
    if (!adEvent || adEvent != s_adEvent) return;
    s_adEvent->Unsubscribe(s_adToken);
    s_adEvent = nullptr;
    s_adToken = {};
}

void Sound::Shutdown()
{
    if (s_adEvent) s_adEvent->Unsubscribe(s_adToken);
    s_adEvent = nullptr;
    s_adToken = {};
    s_backend = nullptr;
    s_soundEnabled = true;
    s_musicEnabled = true;
    s_musicMuted = false;
}

void Sound::SetSFXEnabled(bool enabled)
{
    // The flag is kept even without a backend, but the bus is then left untouched.
    SetBusMuting(MAIN_BUS, !enabled);
    s_soundEnabled = enabled;
}

void Sound::SetMusicEnabled(bool enabled)
{
    // There is no music bus: the flag is only kept.
    s_musicEnabled = enabled;
}

void Sound::OnAdEvent(AdOfferType adType, AdEventType eventType)
{
    if (adType != AdOfferType::INTERSTITIAL && adType != AdOfferType::REWARDED) return;
    switch (eventType) {
    case AdEventType::SHOW: MuteAll(true); break;
    // Both outcomes unmute, so a failed advert does not leave the game silent.
    case AdEventType::FAIL:
    case AdEventType::SUCCESS: MuteAll(false); break;
    case AdEventType::LOAD: break;
    }
}

void Sound::MuteAll(bool mute)
{
    if (s_backend) s_backend->MuteAll(mute);
}

void Sound::WarnFailedCreating(const std::string& sound)
{
    platform::Logger::Warning("Sound: Failed Creating Instance of " + sound);
}

void Sound::Play(const std::string& sound, float volume, float pitch)
{
    if (sound.empty() || !s_backend) return;
    if (!s_backend->HasEvent(sound)) {
        WarnFailedCreating(sound);
        return;
    }
    // The default arguments are exactly 1.0f, so the exact comparison holds for them. PlayOneShot
    // takes no volume or pitch, so a volume of 0.5 needs an instance instead.
    if (volume == 1.0f && pitch == 1.0f) {
        if (!s_backend->PlayOneShot(sound)) WarnFailedCreating(sound);
        return;
    }
    const SoundInstance instance(s_backend->CreateInstance(sound));
    if (instance.IsEmpty()) {
        WarnFailedCreating(sound);
        return;
    }
    instance.SetVolume(volume);
    instance.SetPitch(pitch);
    instance.Start();
    // Nobody keeps this instance, so it is released here; PlayAndRemember leaves that to its
    // caller.
    instance.Release();
}

Sound::SoundInstance Sound::PlayAndRemember(const std::string& sound, float volume, float pitch)
{
    // Create may return an empty instance and the calls below still run on it, so SoundInstance
    // has to accept them while empty.
    const SoundInstance instance = Create(sound);
    instance.SetVolume(volume);
    instance.SetPitch(pitch);
    instance.Start();
    return instance;
}

Sound::SoundInstance Sound::Create(const std::string& sound)
{
    if (sound.empty() || !s_backend) return {};
    if (!s_backend->HasEvent(sound)) {
        WarnFailedCreating(sound);
        return {};
    }
    const SoundInstance instance(s_backend->CreateInstance(sound));
    // The empty instance is still returned after the warning, so callers can test IsEmpty.
    if (instance.IsEmpty()) WarnFailedCreating(sound);
    return instance;
}

void Sound::Stop(const SoundInstance& instance, SoundStopMode stopMode)
{
    // The stop goes first, while the instance is still held.
    instance.Stop(stopMode);
    instance.Release();
}

void Sound::SetBusMuting(const std::string& bus, bool muted)
{
    if (s_backend) s_backend->SetBusMuted(bus, muted);
}

} // namespace LGF
