/*
 * Declares a layout controller that sizes the object it sits on, with a separate mode for each
 * axis. SetLayout handles one axis at a time and reads the mode current at that moment, so the
 * setters only store a value and resize nothing themselves.
 */
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/LayoutInterfaces.h"

#include <nlohmann/json.hpp>

namespace platform {

class ComponentRegistry;

// Makes its own rectangle the size its content reports (a layout group's rows, a label's
// text), growing away from the pivot.
class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    static void Register(ComponentRegistry& registry);

    FitMode HorizontalFit() const { return m_horizontal; }
    FitMode VerticalFit() const { return m_vertical; }
    void SetHorizontalFit(FitMode mode) { m_horizontal = mode; }
    void SetVerticalFit(FitMode mode) { m_vertical = mode; }

    void SetLayout(Axis axis) override;
    // Marks the controller as one that drives its own rectangle.
    bool IsSelfController() const override { return true; }

private:
    FitMode m_horizontal = FitMode::Unconstrained;
    FitMode m_vertical = FitMode::Unconstrained;
};

// The first entry is also the fallback: a string not listed here loads as Unconstrained.
NLOHMANN_JSON_SERIALIZE_ENUM(ContentSizeFitter::FitMode, {{ContentSizeFitter::FitMode::Unconstrained, "Unconstrained"},
                                                          {ContentSizeFitter::FitMode::MinSize, "MinSize"},
                                                          {ContentSizeFitter::FitMode::PreferredSize, "PreferredSize"}})

} // namespace platform
