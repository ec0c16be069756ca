#pragma once

#include "core/save/StateSaveContainer.h"
#include "core/stats/StatsSet.h"

#include <string>
#include <string_view>

namespace LGF {

// Named float statistics: a saved set and a set that lives only for this process. Every
// change reaches the session set; `persistent` says whether the saved set changes as well.
class Stats : public StateSaveContainer<StatsSet> {
public:
    using StatsSet = LGF::StatsSet;

    Stats(std::string saveKey, IGameSave& save);

    void Init();
    void InitSession() { m_session.Clear(); }
    void SaveStats() { SaveState(); }

    void SetStat(const std::string& key, float val, bool persistent);
    // True only when `persistent` and the saved set stored the value.
    bool SetStatIfHigher(const std::string& key, float val, bool persistent);
    bool SetStatIfLower(const std::string& key, float val, bool persistent);
    void AdjustStat(const std::string& key, float delta, bool persistent);

    bool HasStatPersistent(std::string_view key) const;
    float GetStatPersistent(std::string_view key) const;
    const StatsSet& GetStatsPersistent() const;
    float GetStatSession(std::string_view key) const { return m_session.GetStat(key); }

private:
    StatsSet& Saved();

    StatsSet m_session;
};

} // namespace LGF
