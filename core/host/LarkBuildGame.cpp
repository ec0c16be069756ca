/*
 * Joins the build fields into one text; their defaults give "1.0.0 0-0".
 */
#include "core/host/LarkBuildGame.h"

#include <fmt/format.h>

namespace LGF {

std::string LarkBuildGame::CompleteVersionId() const
{
    return fmt::format("{0} {1}-{2}", m_versionString, m_version, m_buildNumber);
}

} // namespace LGF
