#pragma once

#include "services/remote/RemoteConfigBase.h"

namespace LGF {

// A backend that never fetches: every record keeps its code defaults.
class RemoteConfigDebug final : public RemoteConfigBase {
protected:
    void PlatformFetchConfigs() override {}
    void PlatformApplyPendingFetch() override {}
};

} // namespace LGF
