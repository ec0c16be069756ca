/*
 * Turns a bool into a sign factor: 1 for true, -1 for false.
 */
#pragma once

namespace LGF {

class ExtensionsBool {
public:
    static constexpr float ToPlusMinusFloat(bool value) { return value ? 1.0f : -1.0f; }
    static constexpr int ToPlusMinusInt(bool value) { return value ? 1 : -1; }
};

} // namespace LGF
