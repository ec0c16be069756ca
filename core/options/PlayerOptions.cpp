/*
 * Reads and changes the player's options on top of a saved record. Getters use Data, which serves
 * defaults until a record is loaded; setters use Record, which loads one first if needed. Custom
 * options keep their live value in the registered list and a copy in the record. Register them
 * before Init, because only Init copies stored values into the list; one added later keeps its
 * default until it is set.
 */
#include "core/options/PlayerOptions.h"

#include "platform/log/Logger.h"

#include <utility>

namespace LGF {

namespace {
// Stands in for the record in const getters, which cannot load one.
const PlayerOptionsData kFreshOptions{};
}

PlayerOptions::PlayerOptions(std::string saveKey, IGameSave& save)
    : StateSaveContainer<PlayerOptionsData>(std::move(saveKey), save)
{
    OnSetOptionSoundEffects.Subscribe([](bool) {});
    OnSetOptionMusic.Subscribe([](bool) {});
    OnSetOptionGameServices.Subscribe([](bool) {});
    OnSetOptionNotifications.Subscribe([](NotificationState) {});
}

void PlayerOptions::Init()
{
    LoadState();
    // The optional keeps a stored 0 apart from no entry: with a default of 1, a stored 0 gives 0,
    // and nothing stored leaves 1.
    for (PlayerOption& option : m_registeredOptions)
        if (std::optional<std::int32_t> stored = m_state->GetOption(option.id)) option.value = *stored;
}

const PlayerOptionsData& PlayerOptions::Data() const
{
    return m_state ? *m_state : kFreshOptions;
}

PlayerOptionsData& PlayerOptions::Record()
{
    // Loads on demand so that a setter called before Init changes the loaded record. The
    // dereference below relies on LoadState having set m_state.
    if (!m_state) LoadState();
    return *m_state;
}

bool PlayerOptions::SoundEffects() const
{
    return Data().soundEffects != SimpleOptionState::OFF;
}

void PlayerOptions::SetSoundEffects(bool on)
{
    // The record changes before the event is raised, so a listener that calls SoundEffects sees
    // the new value. The other setters keep this order.
    Record().soundEffects = FromBool(on);
    OnSetOptionSoundEffects.Raise(on);
    SaveState();
}

bool PlayerOptions::Music() const
{
    return Data().music != SimpleOptionState::OFF;
}

void PlayerOptions::SetMusic(bool on)
{
    Record().music = FromBool(on);
    OnSetOptionMusic.Raise(on);
    SaveState();
}

SimpleOptionState PlayerOptions::GameServices() const
{
    return Data().gameServices;
}

void PlayerOptions::SetGameServices(SimpleOptionState state)
{
    Record().gameServices = state;
    // The event carries a bool, so UNSET and OFF both arrive as false; GameServices tells them
    // apart.
    OnSetOptionGameServices.Raise(state == SimpleOptionState::ON);
    SaveState();
}

NotificationState PlayerOptions::Notifications() const
{
    return Data().notifications;
}

void PlayerOptions::SetNotifications(NotificationState state)
{
    Record().notifications = state;
    OnSetOptionNotifications.Raise(state);
    SaveState();
}

void PlayerOptions::RegisterPlayerOption(const std::string& id, std::int32_t defaultValue)
{
    // Ids are not checked for repeats. FindOption stops at the first match, so a second entry with
    // the same id is not reached through it.
    PlayerOption& option = m_registeredOptions.emplace_back();
    option.id = id;
    option.value = defaultValue;
}

PlayerOption* PlayerOptions::FindOption(std::string_view id)
{
    for (PlayerOption& option : m_registeredOptions)
        if (option.id == id) return &option;
    return nullptr;
}

const PlayerOption* PlayerOptions::FindOption(std::string_view id) const
{
    for (const PlayerOption& option : m_registeredOptions)
        if (option.id == id) return &option;
    return nullptr;
}

platform::EventToken PlayerOptions::RegisterCustomOptionEvent(std::string_view id,
                                                              std::function<void(const std::string&)> callback)
{
    PlayerOption* option = FindOption(id);
    // An unknown id gives back a default token and, unlike the custom getters and setters, logs
    // nothing.
    if (!option) return {};
    return option->OnChangedEvent.Subscribe(std::move(callback));
}

void PlayerOptions::UnregisterCustomOptionEvent(std::string_view id, platform::EventToken callback)
{
    if (PlayerOption* option = FindOption(id)) option->OnChangedEvent.Unsubscribe(callback);
}

void PlayerOptions::LogNotRegistered(std::string_view id)
{
    platform::Logger::Error("Player Options " + std::string(id) + " Not Registered");
}

bool PlayerOptions::GetCustomOption(std::string_view id) const
{
    const PlayerOption* option = FindOption(id);
    if (!option) {
        LogNotRegistered(id);
        return false;
    }
    // Only positive values read as on: 3 gives true, 0 and -1 give false.
    return option->value > 0;
}

void PlayerOptions::SetCustomOption(std::string_view id, bool value)
{
    // The int32 argument selects the integer overload; passing the bool on would call this method
    // again.
    SetCustomOption(id, value ? std::int32_t{1} : std::int32_t{0});
}

void PlayerOptions::SetCustomOption(std::string_view id, std::int32_t value)
{
    PlayerOption* option = FindOption(id);
    if (!option) {
        LogNotRegistered(id);
        return;
    }
    option->value = value;
    // Listeners get only the id, so both the live value and the record are updated before the
    // raise.
    Record().UpdateOption(option->id, value);
    if (!option->OnChangedEvent.Empty()) option->OnChangedEvent.Raise(option->id);
    SaveState();
}

} // namespace LGF
