#pragma once

#include "core/save/StateSaveBase.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace LGF {

// Named float statistics in the order their names were first set.
class StatsSet : public StateSaveBase {
public:
    // Rebuilds the lookup after loading. Lists of unequal length are cut to the shorter one.
    void Init();
    void AddNewStat(const std::string& key, float val);
    bool SetStat(const std::string& key, float val);
    bool SetStatIfHigher(const std::string& key, float val);
    bool SetStatIfLower(const std::string& key, float val);
    void AdjustStat(const std::string& key, float delta);
    void Clear();
    float GetStat(std::string_view key) const;
    bool HasStat(std::string_view key) const;
    void MergeStatsFromCloud(const StatsSet& other);
    void MergeStat(const std::string& key, float val);

    const std::vector<std::string>& Keys() const { return m_keys; }
    const std::vector<float>& Values() const { return m_values; }

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("m_keys", &StatsSet::m_keys), platform::Field("m_values", &StatsSet::m_values));
    }

private:
    const std::size_t* Find(std::string_view key) const;

    std::vector<std::string> m_keys;
    std::vector<float> m_values;
    std::map<std::string, std::size_t, std::less<>> m_statsLookup;
};

} // namespace LGF
