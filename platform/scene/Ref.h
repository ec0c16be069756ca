#pragma once

#include "platform/scene/Lifetime.h"

#include <type_traits>

namespace platform {

// Weak handle to a scene object or component. Reads as null once its target is destroyed, or
// once a pooled object it points to has been returned and lent again.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_life(other.m_life), m_generation(other.m_generation), m_target(other.m_target) {}

    void Reset(T* target = nullptr)
    {
        m_target = target;
        m_life = target ? target->GetLifetime() : nullptr;
        m_generation = m_life ? m_life->generation : 0;
    }

    T* Get() const
    {
        if (!m_life || !m_life->alive || m_life->generation != m_generation) return nullptr;
        return m_target;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <typename U>
    friend class Ref;

    LifetimePtr m_life;
    std::uint32_t m_generation = 0;
    T* m_target = nullptr;
};

} // namespace platform
