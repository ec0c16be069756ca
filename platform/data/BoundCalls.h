#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class Component;

// What a bound handler is called with: nothing, the value its event carries (a toggle's
// state, a slider's value, a scroll position, a pointer's screen point), or a value fixed
// in the template.
using BoundValue = std::variant<std::monostate, bool, int, float, Vector2>;
using BoundHandler = std::function<void(Component&, const BoundValue&)>;

// The calls a template binds to one event: each a component on a target object and a
// handler its type registered by name. Kept apart from the listeners code adds, so code can
// drop its own without losing what the template wired.
class BoundCalls {
public:
    void Add(Component& target, BoundHandler handler, std::optional<BoundValue> fixed = std::nullopt);
    // Calls every handler whose target still exists, in binding order.
    void Invoke(const BoundValue& value = {}) const;
    std::size_t Count() const { return m_calls.size(); }
    void Clear() { m_calls.clear(); }

    // A bound value as the type a handler takes; numbers and flags convert, nothing is zero.
    template <typename A>
    static A As(const BoundValue& value)
    {
        if constexpr (std::is_same_v<A, Vector2>) {
            if (const auto* vector = std::get_if<Vector2>(&value)) return *vector;
            return Vector2{};
        } else {
            if (const auto* flag = std::get_if<bool>(&value)) return static_cast<A>(*flag);
            if (const auto* whole = std::get_if<int>(&value)) return static_cast<A>(*whole);
            if (const auto* real = std::get_if<float>(&value)) return static_cast<A>(*real);
            return A{};
        }
    }

private:
    struct Call {
        Ref<Component> target;
        BoundHandler handler;
        std::optional<BoundValue> fixed;
    };
    std::vector<Call> m_calls;
};

} // namespace platform
