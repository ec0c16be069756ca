#pragma once

#include "core/options/NotificationState.h"
#include "core/options/SimpleOptionState.h"
#include "core/save/StateSaveBase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace LGF {

// The saved options. Custom options are held only once they were set, so a default that was
// never changed follows the code's default.
class PlayerOptionsData : public StateSaveBase {
public:
    NotificationState notifications = NotificationState::UNREQUESTED;
    SimpleOptionState soundEffects = SimpleOptionState::ON;
    SimpleOptionState music = SimpleOptionState::ON;
    SimpleOptionState gameServices = SimpleOptionState::UNSET;

    void UpdateOption(const std::string& id, std::int32_t value);
    // Ids and values of unequal length (not written by the game) are read up to the shorter.
    std::optional<std::int32_t> GetOption(std::string_view id) const;

    const std::vector<std::string>& AdditionalIds() const { return additionalIds; }
    const std::vector<std::int32_t>& AdditionalValues() const { return additionalValues; }

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("notifications", &PlayerOptionsData::notifications),
                          platform::Field("soundEffects", &PlayerOptionsData::soundEffects),
                          platform::Field("music", &PlayerOptionsData::music),
                          platform::Field("gameServices", &PlayerOptionsData::gameServices),
                          platform::Field("additionalIds", &PlayerOptionsData::additionalIds),
                          platform::Field("additionalValues", &PlayerOptionsData::additionalValues));
    }

private:
    std::optional<std::size_t> Position(std::string_view id) const;

    std::vector<std::string> additionalIds;
    std::vector<std::int32_t> additionalValues;
};

} // namespace LGF
