/*
 * Converts eye parameters to and from JSON. Reading goes field by field into an existing object,
 * so whatever is skipped keeps the value it had; plain values go through the shared ReadField and
 * compound ones through ReadCompound. Writing puts out every field under the key that reading
 * looks for.
 */
#include "gameplay/rig/CharacterEyeParams.h"

#include "core/procgen/RecordFields.h"
#include "platform/data/JsonMath.h"
#include "platform/log/Logger.h"

#include <fmt/format.h>

namespace {

constexpr const char* RECORD = "CharacterEyeParams";

// Reads an array or object field, with isKind naming the JSON kind it must have. A missing key is
// passed over silently; a wrong kind, such as 5 for m_lazyEyeOffset, logs a warning. Only the
// outer kind is checked, and the contents are left to the conversion of T.
template <typename T>
void ReadCompound(const nlohmann::json& json, const char* key, bool (nlohmann::json::*isKind)() const noexcept,
                  T& field)
{
    const auto it = json.find(key);
    if (it == json.end()) return;
    if (!((*it).*isKind)()) {
        platform::Logger::Warning(
            fmt::format("{}: field \"{}\" has an unusable value {}, keeping the default", RECORD, key, it->dump()));
        return;
    }
    field = it->get<T>();
}

} // namespace

void from_json(const nlohmann::json& json, CharacterEyeParams& params)
{
    using LGF::ProcGen::ReadField;
    // Leaves params untouched when the record is rejected.
    if (!LGF::ProcGen::IsRecordObject(json, RECORD)) return;
    ReadField(json, RECORD, "m_id", params.m_id);
    ReadCompound(json, "m_lazyEyeOffset", &nlohmann::json::is_array, params.m_lazyEyeOffset);
    ReadField(json, RECORD, "m_chanceOfWatchingTarget", params.m_chanceOfWatchingTarget);
    ReadField(json, RECORD, "m_chanceOfLookingAtCamera", params.m_chanceOfLookingAtCamera);
    ReadCompound(json, "m_blinkOpenTimeRange", &nlohmann::json::is_object, params.m_blinkOpenTimeRange);
    ReadField(json, RECORD, "m_blinkCloseTime", params.m_blinkCloseTime);
    ReadCompound(json, "m_targetLockTimeRange", &nlohmann::json::is_object, params.m_targetLockTimeRange);
}

void to_json(nlohmann::json& json, const CharacterEyeParams& params)
{
    json = nlohmann::json{{"m_id", params.m_id},
                          {"m_lazyEyeOffset", params.m_lazyEyeOffset},
                          {"m_chanceOfWatchingTarget", params.m_chanceOfWatchingTarget},
                          {"m_chanceOfLookingAtCamera", params.m_chanceOfLookingAtCamera},
                          {"m_blinkOpenTimeRange", params.m_blinkOpenTimeRange},
                          {"m_blinkCloseTime", params.m_blinkCloseTime},
                          {"m_targetLockTimeRange", params.m_targetLockTimeRange}};
}
