/*
 * Keeps a saved set of statistics next to a session set and sends changes to one or both. The
 * saved set is loaded by Init or on the first persistent write; the const readers never load it
 * and answer as if it were empty until then.
 */
#include "core/stats/Stats.h"

#include <utility>

namespace LGF {

namespace {
const StatsSet kNoStats{};
}

Stats::Stats(std::string saveKey, IGameSave& save) : StateSaveContainer<StatsSet>(std::move(saveKey), save) {}

void Stats::Init()
{
    LoadState();
    // Only the key and value lists are saved fields, so the lookup has to be rebuilt after
    // loading.
    m_state->Init();
    m_session = StatsSet{};
}

StatsSet& Stats::Saved()
{
    if (!m_state) Init();
    return *m_state;
}

void Stats::SetStat(const std::string& key, float val, bool persistent)
{
    // Saved() goes first: its first use may run Init, which empties the session set and would drop
    // a value already written there.
    if (persistent) Saved().SetStat(key, val);
    m_session.SetStat(key, val);
}

bool Stats::SetStatIfHigher(const std::string& key, float val, bool persistent)
{
    const bool stored = persistent && Saved().SetStatIfHigher(key, val);
    m_session.SetStatIfHigher(key, val);
    return stored;
}

bool Stats::SetStatIfLower(const std::string& key, float val, bool persistent)
{
    const bool stored = persistent && Saved().SetStatIfLower(key, val);
    m_session.SetStatIfLower(key, val);
    return stored;
}

void Stats::AdjustStat(const std::string& key, float delta, bool persistent)
{
    if (persistent) Saved().AdjustStat(key, delta);
    m_session.AdjustStat(key, delta);
}

bool Stats::HasStatPersistent(std::string_view key) const
{
    return m_state && m_state->HasStat(key);
}

float Stats::GetStatPersistent(std::string_view key) const
{
    return m_state ? m_state->GetStat(key) : 0.0f;
}

const StatsSet& Stats::GetStatsPersistent() const
{
    return m_state ? *m_state : kNoStats;
}

} // namespace LGF
