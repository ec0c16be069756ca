#pragma once

#include "core/host/GameLGF.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/storage/MemorySettingsStore.h"

#include <chrono>
#include <memory>

namespace progress_tests {

// A framework host with no game of its own: the store, the clock, the statistics and the
// options that the progress records reach through the host, over settings in memory and a
// clock moved by hand.
class StoreHost final : public LGF::GameLGF {
protected:
    platform::Routine CoLoadGame() override;
};

class HostFixture {
public:
    // 2026-03-14 09:30 local, an hour ahead of universal time.
    static constexpr auto START = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{8} +
                                  std::chrono::minutes{30};

    HostFixture();
    ~HostFixture();
    HostFixture(const HostFixture&) = delete;
    HostFixture& operator=(const HostFixture&) = delete;

    platform::SettingsStore& Store() { return *m_store; }
    platform::ManualClock& Clock() { return *m_clock; }
    LGF::GameSave& Save() { return *LGF::GameLGF::Save(); }
    platform::Engine& Engine() { return *m_engine; }
    void Frames(int count);

private:
    platform::MemorySettingsStore* m_store = nullptr;
    platform::ManualClock* m_clock = nullptr;
    std::unique_ptr<platform::Engine> m_engine;
};

} // namespace progress_tests
