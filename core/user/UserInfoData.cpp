/*
 * Fills a new user's record with a fresh random identifier and the starting version.
 */
#include "core/user/UserInfoData.h"

#include "core/user/RandomUuid.h"

namespace LGF {

void UserInfoData::InitFirstPlay(std::int32_t currentVersion)
{
    guid = RandomUuid::NewV4();
    firstPlayedVersion = currentVersion;
}

} // namespace LGF
