#pragma once

#include "platform/ui/TextMeasurer.h"

namespace platform {

// Metrics from fixed proportions of the font size: what layout uses before fonts load.
class EstimatingTextMeasurer final : public TextMeasurer {
public:
    float RunWidth(std::string_view utf8, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override { return fontSize * 1.2f; }
};

} // namespace platform
