#pragma once

#include "core/save/StateSaveBase.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace LGF {

// The user record: a random identifier made on the first start, the version of the first
// start and the version of the latest start.
class UserInfoData : public StateSaveBase {
public:
    const std::string& GUID() const { return guid; }
    std::int32_t FirstPlayedVersion() const { return firstPlayedVersion; }
    std::int32_t LastPlayedVersion() const { return lastPlayedVersion; }

    // A new identifier and the first version; the latest version is left as it is.
    void InitFirstPlay(std::int32_t currentVersion);
    void UpdateLastPlayedVersion(std::int32_t currentVersion) { lastPlayedVersion = currentVersion; }

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("guid", &UserInfoData::guid),
                          platform::Field("firstPlayedVersion", &UserInfoData::firstPlayedVersion),
                          platform::Field("lastPlayedVersion", &UserInfoData::lastPlayedVersion));
    }

private:
    std::string guid;
    std::int32_t firstPlayedVersion = 0;
    std::int32_t lastPlayedVersion = 0;
};

} // namespace LGF
