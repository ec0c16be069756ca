#pragma once

#include "core/options/NotificationState.h"
#include "core/options/PlayerOption.h"
#include "core/options/PlayerOptionsData.h"
#include "core/options/SimpleOptionState.h"
#include "core/save/StateSaveContainer.h"
#include "platform/events/Event.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace LGF {

// The player's saved choices and the registry of the game's custom integer options. Every
// write raises its change event and then saves the record at once.
class PlayerOptions : public StateSaveContainer<PlayerOptionsData> {
public:
    using PlayerOption = LGF::PlayerOption;
    using PlayerOptionsData = LGF::PlayerOptionsData;

    PlayerOptions(std::string saveKey, IGameSave& save);

    // Loads the record and takes each registered option's stored value over its default.
    void Init();

    bool SoundEffects() const;
    void SetSoundEffects(bool on);
    bool Music() const;
    void SetMusic(bool on);
    SimpleOptionState GameServices() const;
    void SetGameServices(SimpleOptionState state);
    NotificationState Notifications() const;
    void SetNotifications(NotificationState state);

    platform::Event<bool> OnSetOptionSoundEffects;
    platform::Event<bool> OnSetOptionMusic;
    platform::Event<bool> OnSetOptionGameServices;
    platform::Event<NotificationState> OnSetOptionNotifications;

    void RegisterPlayerOption(const std::string& id, std::int32_t defaultValue);
    platform::EventToken RegisterCustomOptionEvent(std::string_view id, std::function<void(const std::string&)> callback);
    void UnregisterCustomOptionEvent(std::string_view id, platform::EventToken callback);
    bool GetCustomOption(std::string_view id) const;
    void SetCustomOption(std::string_view id, bool value);
    void SetCustomOption(std::string_view id, std::int32_t value);

    const PlayerOptionsData& Data() const;

private:
    PlayerOptionsData& Record();
    PlayerOption* FindOption(std::string_view id);
    const PlayerOption* FindOption(std::string_view id) const;
    static void LogNotRegistered(std::string_view id);
    static SimpleOptionState FromBool(bool on) { return on ? SimpleOptionState::ON : SimpleOptionState::OFF; }

    // A deque keeps registered options in place while more are added.
    std::deque<PlayerOption> m_registeredOptions;
};

} // namespace LGF
