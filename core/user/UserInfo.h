#pragma once

#include "core/save/StateSaveContainer.h"
#include "core/user/UserInfoData.h"

#include <cstdint>
#include <string>

namespace LGF {

// Owns the user record and answers whether the version changed since the previous start.
class UserInfo : public StateSaveContainer<UserInfoData> {
public:
    using UserInfoData = LGF::UserInfoData;

    static constexpr std::int32_t NEVER_PLAYED = -1;

    UserInfo(std::string saveKey, IGameSave& save);

    // Loads the record; a first start makes the identifier. Nothing is saved here.
    void Init(std::int32_t currentVersion);

    bool IsVersionJustUpdated() const;
    bool IsFirstPlay() const { return IsVersionJustUpdated(); }
    std::string GetUserId() const;
    std::int32_t GetFirstVersion() const;
    const UserInfoData* Data() const { return m_state ? &*m_state : nullptr; }

private:
    std::int32_t m_prevLastPlayedVersion = NEVER_PLAYED;
};

} // namespace LGF
