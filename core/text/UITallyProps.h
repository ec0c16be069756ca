#pragma once

#include "core/procgen/RangeNormaliser.h"
#include "core/procgen/RecordFields.h"

#include <string>

namespace LGF {

// Timing and sounds of a counting text (settings asset).
struct UITallyProps {
    float m_tickTimeMin = 1.0f / 30.0f; // shortest time between ticks
    float m_tickTimeMax = 0.3f;         // longest time between ticks
    int m_ticksEaseToTarget = 8;        // ticks that slow down before the target
    int m_ticksEaseFromSource = 0;      // ticks that speed up after the start
    float m_firstTickDelay = 0.4f;
    float m_endingDelay = 0.2f;
    int m_maxTicksDown = 12;
    int m_maxTicksUp = 30;
    std::string m_soundComplete;
    std::string m_soundCompleteDown;
    std::string m_soundTick;
    ProcGen::RangeNormaliser m_soundVolume;
    ProcGen::RangeNormaliser m_soundPitch;
    bool m_instantTallyUp = false;
    bool m_instantTallyDown = false;

    // A missing field keeps its default; a field of the wrong kind keeps it with a log line.
    template <typename Json>
    friend void from_json(const Json& json, UITallyProps& p)
    {
        constexpr const char* record = "UITallyProps";
        if (!ProcGen::IsRecordObject(json, record)) return;
        ProcGen::ReadField(json, record, "m_tickTimeMin", p.m_tickTimeMin);
        ProcGen::ReadField(json, record, "m_tickTimeMax", p.m_tickTimeMax);
        ProcGen::ReadField(json, record, "m_ticksEaseToTarget", p.m_ticksEaseToTarget);
        ProcGen::ReadField(json, record, "m_ticksEaseFromSource", p.m_ticksEaseFromSource);
        ProcGen::ReadField(json, record, "m_firstTickDelay", p.m_firstTickDelay);
        ProcGen::ReadField(json, record, "m_endingDelay", p.m_endingDelay);
        ProcGen::ReadField(json, record, "m_maxTicksDown", p.m_maxTicksDown);
        ProcGen::ReadField(json, record, "m_maxTicksUp", p.m_maxTicksUp);
        ProcGen::ReadField(json, record, "m_soundComplete", p.m_soundComplete);
        ProcGen::ReadField(json, record, "m_soundCompleteDown", p.m_soundCompleteDown);
        ProcGen::ReadField(json, record, "m_soundTick", p.m_soundTick);
        if (auto it = json.find("m_soundVolume"); it != json.end()) p.m_soundVolume = it->template get<ProcGen::RangeNormaliser>();
        if (auto it = json.find("m_soundPitch"); it != json.end()) p.m_soundPitch = it->template get<ProcGen::RangeNormaliser>();
        ProcGen::ReadField(json, record, "m_instantTallyUp", p.m_instantTallyUp);
        ProcGen::ReadField(json, record, "m_instantTallyDown", p.m_instantTallyDown);
    }
};

} // namespace LGF
