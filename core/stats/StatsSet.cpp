/*
 * Stores names and values in two parallel lists, with a map from name to list index for searching.
 * The lists hold the data and fix the order, and the map is derived from them, so Init must run
 * once the lists have been filled by loading.
 */
#include "core/stats/StatsSet.h"

#include <algorithm>

namespace LGF {

void StatsSet::Init()
{
    const std::size_t count = std::min(m_keys.size(), m_values.size());
    m_keys.resize(count);
    m_values.resize(count);
    m_statsLookup.clear();
    // A name listed twice resolves to its last position.
    for (std::size_t i = 0; i < count; ++i) m_statsLookup[m_keys[i]] = i;
}

// Points at the index inside the map node, so it stays valid while other names are added, but not
// after Clear or Init.
const std::size_t* StatsSet::Find(std::string_view key) const
{
    auto it = m_statsLookup.find(key);
    return it == m_statsLookup.end() ? nullptr : &it->second;
}

void StatsSet::AddNewStat(const std::string& key, float val)
{
    m_statsLookup[key] = m_keys.size();
    m_keys.push_back(key);
    m_values.push_back(val);
}

bool StatsSet::SetStat(const std::string& key, float val)
{
    if (const std::size_t* at = Find(key)) {
        m_values[*at] = val;
    } else {
        AddNewStat(key, val);
    }
    return true;
}

bool StatsSet::SetStatIfHigher(const std::string& key, float val)
{
    const std::size_t* at = Find(key);
    if (!at) {
        AddNewStat(key, val);
        return true;
    }
    // Written as a negation so that a NaN is refused for a name that already has a value.
    if (!(val > m_values[*at])) return false;
    m_values[*at] = val;
    return true;
}

bool StatsSet::SetStatIfLower(const std::string& key, float val)
{
    const std::size_t* at = Find(key);
    if (!at) {
        AddNewStat(key, val);
        return true;
    }
    if (!(val < m_values[*at])) return false;
    m_values[*at] = val;
    return true;
}

void StatsSet::AdjustStat(const std::string& key, float delta)
{
    if (const std::size_t* at = Find(key)) {
        m_values[*at] += delta;
    } else {
        AddNewStat(key, delta);
    }
}

void StatsSet::Clear()
{
    m_statsLookup.clear();
    m_keys.clear();
    m_values.clear();
}

float StatsSet::GetStat(std::string_view key) const
{
    const std::size_t* at = Find(key);
    return at ? m_values[*at] : 0.0f;
}

bool StatsSet::HasStat(std::string_view key) const
{
    return Find(key) != nullptr;
}

void StatsSet::MergeStatsFromCloud(const StatsSet& other)
{
    // Walks the other set's lists, so that set needs no built lookup; this one does, or known
    // names would be added twice.
    for (std::size_t i = 0; i < other.m_keys.size() && i < other.m_values.size(); ++i)
        MergeStat(other.m_keys[i], other.m_values[i]);
}

void StatsSet::MergeStat(const std::string& key, float val)
{
    if (const std::size_t* at = Find(key)) {
        // The larger value wins, so merging the same data again changes nothing.
        m_values[*at] = std::max(m_values[*at], val);
    } else {
        AddNewStat(key, val);
    }
}

} // namespace LGF
