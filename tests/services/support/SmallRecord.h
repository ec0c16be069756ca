/*
 * A remote config record with four plain fields whose behaviour a test steers through public
 * members. `verdict` decides whether validation accepts, refuses or throws, and `autoApply` is
 * handed back as it stands. Two counters show how often validation ran and how often the applied
 * hook was called.
 */
#pragma once

#include "platform/data/JsonField.h"
#include "services/remote/RemoteConfigRecord.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>

namespace services_tests {

// A tuning record with one field of each kind.
class SmallRecord : public LGF::RemoteConfigRecord<SmallRecord> {
public:
    enum class Verdict { Accept, Reject, Throw };

    explicit SmallRecord(std::string key = "small_record") : m_key(std::move(key)) {}

    std::int32_t m_count = 3;
    float m_speed = 1.5f;
    bool m_enabled = true;
    std::string m_label = "plain";

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("m_count", &SmallRecord::m_count),
                          platform::Field("m_speed", &SmallRecord::m_speed),
                          platform::Field("m_enabled", &SmallRecord::m_enabled),
                          platform::Field("m_label", &SmallRecord::m_label));
    }

    std::string RemoteConfigKey() const override { return m_key; }
    bool AutoApply() const override { return autoApply; }
    bool Validate() const override
    {
        // Counted before the verdict is looked at, so a validation that throws is counted too.
        ++validations;
        if (verdict == Verdict::Throw) throw std::runtime_error("validation broke");
        return verdict == Verdict::Accept;
    }

    // Repeats the initialisers of the four fields, so a changed default must be changed here as
    // well.
    bool IsAtCodeDefaults() const { return m_count == 3 && m_speed == 1.5f && m_enabled && m_label == "plain"; }

    Verdict verdict = Verdict::Accept;
    bool autoApply = true;
    mutable int validations = 0;
    int appliedHooks = 0;

protected:
    void OnNewDataApplied() override { ++appliedHooks; }

private:
    std::string m_key;
};

} // namespace services_tests
