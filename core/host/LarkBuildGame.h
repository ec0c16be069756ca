#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace LGF {

// The build record the host carries: version number, version text and build number, all set
// in the editor.
class LarkBuildGame : public platform::Component {
public:
    std::int32_t Version() const { return m_version; }
    const std::string& VersionString() const { return m_versionString; }
    std::int32_t Build() const { return m_buildNumber; }
    // "<version text> <version>-<build>", as the options screen and the support record show it.
    std::string CompleteVersionId() const;

    // Lists the build fields for a host type's template registration.
    template <typename T>
    static void RegisterFields(platform::ComponentTypeBuilder<T>& type)
    {
        type.Field("m_version", &LarkBuildGame::m_version)
            .Field("m_versionString", &LarkBuildGame::m_versionString)
            .Field("m_buildNumber", &LarkBuildGame::m_buildNumber);
    }

protected:
    std::int32_t m_version = 0;
    std::string m_versionString = "1.0.0";
    std::int32_t m_buildNumber = 0;
};

} // namespace LGF
