#pragma once

namespace platform {

class RectTransform;

// Lays out a tree: widths first (sizes reported bottom-up, then set top-down), then heights,
// so text that wraps knows its width before it reports its height.
class LayoutRebuilder {
public:
    static void Rebuild(RectTransform& root);
};

} // namespace platform
