#pragma once

#include "platform/services/cloud/CloudAnalytics.h"
#include "platform/services/cloud/CloudCrashLog.h"
#include "platform/services/cloud/CloudDependencyCheck.h"
#include "platform/services/cloud/CloudRemoteConfig.h"
#include "services/analytics/CloudCommon.h"
#include "support/TestPaths.h"

#include <fstream>
#include <string>

namespace services_tests {

// The cloud stand-ins over a folder of their own, on a clock the test moves, with one shared
// cloud start.
struct CloudWorld {
    testing_support::TempDir folder;
    double now = 1'700'000'000.0;
    platform::CloudDependencyCheck check;
    platform::CloudAnalytics analytics{folder.Path(), [this] { return now; }};
    platform::CloudCrashLog crashLog{folder.Path(), [this] { return now; }};
    platform::CloudRemoteConfig remote{folder.Path() / "remote_config.json", [this] { return now; }};
    LGF::CloudCommon cloud{check};

    void WriteRemoteValues(const std::string& json) { std::ofstream(folder.Path() / "remote_config.json") << json; }
    // Runs the dependency check's answer, as the frame would.
    void PumpCheck() { check.Update(); }
};

} // namespace services_tests
