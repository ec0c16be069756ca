#pragma once

#include "services/remote/RemoteConfigBase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace LGF {

// The base of a tuning record: values written in code, which remote text under the record's
// key may overwrite once per process. Only the derived record's own fields are its JSON; what
// this base keeps is not. Derive through RemoteConfigRecord, which writes the JSON.
//
// Copying a record copies its values only: the copy is not registered, and assigning one
// record to another leaves the target's registration and hashes as they were.
class RemoteConfigData {
public:
    virtual ~RemoteConfigData() = default;

    // Registers the record with the host's registry (before the registry's Init).
    void InitRemoteConfig();
    void InitRemoteConfig(RemoteConfigBase& registry);

    // The registry's callback: keeps the text and, with AutoApply, applies it at once.
    void OnUpdated(const std::string& updateData);
    // Applies the waiting remote text, all or nothing: on a read failure or a failed
    // validation the record goes back to its code defaults. False when nothing was applied.
    bool ApplyNewData();

    bool HasFreshData() const { return m_freshData.has_value(); }
    std::int32_t GetHash() const { return m_currentHash; }
    bool IsDifferentToDefault() const { return m_currentHash != m_defaultHash; }
    const std::string& DefaultData() const { return m_defaultData; }

    virtual std::string RemoteConfigKey() const = 0;
    // Apply fresh text as soon as it arrives.
    virtual bool AutoApply() const = 0;
    // True when the overwritten values are acceptable.
    virtual bool Validate() const = 0;

    // A stable 32-bit hash of a text (FNV-1a).
    static std::int32_t HashText(std::string_view text);

protected:
    RemoteConfigData() = default;
    RemoteConfigData(const RemoteConfigData&) {}
    RemoteConfigData& operator=(const RemoteConfigData&) { return *this; }

    virtual void OnNewDataApplied() {}

    // The record's fields as compact JSON, and all-or-nothing reading of some of them from JSON
    // text (false, record unchanged, when the text cannot be read).
    virtual std::string WriteFieldsJson() const = 0;
    virtual bool OverwriteFieldsJson(std::string_view text) = 0;

private:
    void RestoreDefaults();

    std::string m_defaultData;
    std::optional<std::string> m_freshData;
    std::int32_t m_defaultHash = 0;
    std::int32_t m_currentHash = 0;
    RemoteConfigBase::Registration m_registration;
};

} // namespace LGF
