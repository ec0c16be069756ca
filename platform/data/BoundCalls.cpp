#include "platform/data/BoundCalls.h"

#include "platform/scene/Component.h"

namespace platform {

void BoundCalls::Add(Component& target, BoundHandler handler, std::optional<BoundValue> fixed)
{
    m_calls.push_back({Ref<Component>(&target), std::move(handler), std::move(fixed)});
}

void BoundCalls::Invoke(const BoundValue& value) const
{
    // A handler may rebind or destroy what holds this list: run over a copy.
    const std::vector<Call> calls = m_calls;
    for (const Call& call : calls)
        if (Component* target = call.target.Get()) call.handler(*target, call.fixed ? *call.fixed : value);
}

} // namespace platform
