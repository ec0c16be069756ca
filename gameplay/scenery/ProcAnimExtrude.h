#pragma once

#include "gameplay/scenery/ProcAnimBase.h"
#include "platform/math/Vector2.h"

#include <string>

// Lays a row (or, parented each to the last, a chain) of copies of a piece, each a step on
// and a fraction of a period later in its waves, so the row ripples.
class ProcAnimExtrude : public ProcAnimBase {
public:
    // Editor fields. The piece is a template: the engine builds copies only from template data.
    int m_duplicateCount = 5;
    platform::Vector2 m_offsetPos{};
    platform::Vector2 m_offsetRot{};
    float m_periodOffset = 0.0f;
    std::string m_template;
    bool m_parentToPrev = false;

protected:
    void InternalExpand() override;
};
