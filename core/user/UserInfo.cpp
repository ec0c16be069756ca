/*
 * Loads the saved user record at start and keeps the previous start's version beside it, so the
 * queries can compare the two; with no record loaded they answer 0 or an empty string.
 */
#include "core/user/UserInfo.h"

#include <utility>

namespace LGF {

UserInfo::UserInfo(std::string saveKey, IGameSave& save) : StateSaveContainer<UserInfoData>(std::move(saveKey), save) {}

void UserInfo::Init(std::int32_t currentVersion)
{
    LoadState();
    if (m_state->GUID().empty()) {
        m_state->InitFirstPlay(currentVersion);
        m_prevLastPlayedVersion = NEVER_PLAYED;
        return;
    }
    // Read before the next line overwrites it; in the other order both versions would be equal on
    // every later start.
    m_prevLastPlayedVersion = m_state->LastPlayedVersion();
    m_state->UpdateLastPlayedVersion(currentVersion);
}

bool UserInfo::IsVersionJustUpdated() const
{
    const std::int32_t last = m_state ? m_state->LastPlayedVersion() : 0;
    return m_prevLastPlayedVersion != last;
}

std::string UserInfo::GetUserId() const
{
    return m_state ? m_state->GUID() : std::string{};
}

std::int32_t UserInfo::GetFirstVersion() const
{
    return m_state ? m_state->FirstPlayedVersion() : 0;
}

} // namespace LGF
