/*
 * Instantiates a template several times under the scenery copy and records each piece in the base
 * class's list. Position and wave phase grow by one step per piece.
 */
#include "gameplay/scenery/ProcAnimExtrude.h"

#include "gameplay/scenery/SceneryAnimationPeriodicComponent.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/scene/SceneObject.h"

void ProcAnimExtrude::InternalExpand()
{
    if (m_template.empty()) {
        platform::Logger::Error("ProcAnimExtrude: no piece to copy on " + GetSceneObject().Name());
        return;
    }
    platform::Vector2 position{};
    float phase = 0.0f;
    platform::SceneObject* previous = nullptr;
    for (int i = 0; i < m_duplicateCount; ++i) {
        platform::SceneObject* parent = m_parentToPrev && previous ? previous : &GetSceneObject();
        platform::SceneObject* copy = GetEngine().GetTemplates().Instantiate(m_template, parent);
        if (!copy) return;
        // Each copy is made from the piece's data, so it takes its phase once made.
        if (auto* waves = copy->GetComponentInChildren<SceneryAnimationPeriodicComponent>(true))
            waves->SetPeriodOffset(phase);
        // In a chain the parent already carries the earlier steps, so each piece adds just one; in
        // a row the running sum is used. With a step of 2, row pieces sit at x 0, 2, 4, while
        // every chained piece sits at 2 from its parent.
        const platform::Vector2 local = m_parentToPrev ? m_offsetPos : position;
        auto& transform = copy->GetTransform();
        transform.SetLocalPosition({local.x, local.y, 0.0f});
        transform.SetLocalEulerAngles({0.0f, 0.0f, m_offsetRot.x});
        m_addedObjects.emplace_back(copy);
        previous = copy;
        position.x += m_offsetPos.x;
        position.y += m_offsetPos.y;
        phase += m_periodOffset;
    }
}
