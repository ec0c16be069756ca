#pragma once

#include "core/ads/AdEventType.h"
#include "core/sound/SoundBackend.h"
#include "core/sound/SoundInstance.h"
#include "core/sound/SoundStopMode.h"
#include "platform/events/Event.h"

#include <string>

namespace LGF {

class PlayerOptions;

// Every sound of the game is an audio event played through here. The sound-effects option
// mutes the main bus, and every sound is muted while a full-screen advert is showing.
// Main thread only.
class Sound {
public:
    using SoundStopMode = LGF::SoundStopMode;
    using SoundInstance = LGF::SoundInstance;
    using AdEvent = platform::Event<AdOfferType, AdEventType>;

    static constexpr const char* MAIN_BUS = "bus:/general";

    // The audio engine the facade plays on (not owned); none silences the facade.
    static void SetBackend(SoundBackend* backend);
    static SoundBackend* Backend() { return s_backend; }

    // Applies the options and listens to the advert event (when there is one), which must
    // outlive the subscription: Shutdown or the next Init ends it.
    static void Init(const PlayerOptions& options, AdEvent* adEvent);
    static void Init(bool soundEffects, bool music, AdEvent* adEvent);
    // The owner of this advert event is going away: stop listening if it is the one heard.
    static void ForgetAdEvent(const AdEvent* adEvent);
    // Stops listening to the advert event and forgets the backend and flags.
    static void Shutdown();

    static void SetSFXEnabled(bool enabled);
    static void SetMusicEnabled(bool enabled);
    static bool IsSFXEnabled() { return s_soundEnabled; }
    static bool IsMusicEnabled() { return s_musicEnabled; }

    static void OnAdEvent(AdOfferType adType, AdEventType eventType);
    static void MuteAll(bool mute);

    static void Play(const std::string& sound, float volume = 1.0f, float pitch = 1.0f);
    static SoundInstance PlayAndRemember(const std::string& sound, float volume = 1.0f, float pitch = 1.0f);
    static SoundInstance Create(const std::string& sound);
    static void Stop(const SoundInstance& instance, SoundStopMode stopMode);
    static void SetBusMuting(const std::string& bus, bool muted);

    static void InitInternal() {}
    static void InternalSetMusicEnabled(bool) {}

private:
    static void WarnFailedCreating(const std::string& sound);

    static inline SoundBackend* s_backend = nullptr;
    static inline bool s_soundEnabled = true;
    static inline bool s_musicEnabled = true;
    static inline bool s_musicMuted = false;
    static inline AdEvent* s_adEvent = nullptr;
    static inline platform::EventToken s_adToken{};
};

} // namespace LGF
