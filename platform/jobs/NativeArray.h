#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>

namespace platform {

// How long a job buffer is meant to live: Persistent ones until their owner disposes them
// (tables kept across frames), PerFrame ones for one frame's jobs, disposed after Complete().
enum class Allocator { Persistent, PerFrame };

// An owned, zero-filled buffer of plain values that jobs read and write. Move-only; the
// memory is freed by Dispose() or, at the latest, by the destructor. Reading a disposed
// array is a programming error (asserted).
template <typename T>
class NativeArray {
    static_assert(std::is_trivially_copyable_v<T>, "job buffers hold plain values");

public:
    NativeArray() = default;
    NativeArray(std::size_t length, Allocator allocator)
        : m_data(length > 0 ? std::make_unique<T[]>(length) : nullptr), m_length(length), m_allocator(allocator),
          m_created(true)
    {
    }
    NativeArray(NativeArray&& other) noexcept { *this = std::move(other); }
    NativeArray& operator=(NativeArray&& other) noexcept
    {
        m_data = std::move(other.m_data);
        m_length = other.m_length;
        m_allocator = other.m_allocator;
        m_created = other.m_created;
        other.m_length = 0;
        other.m_created = false;
        return *this;
    }
    NativeArray(const NativeArray&) = delete;
    NativeArray& operator=(const NativeArray&) = delete;

    void Dispose()
    {
        m_data.reset();
        m_length = 0;
        m_created = false;
    }

    bool IsCreated() const { return m_created; }
    std::size_t Length() const { return m_length; }
    Allocator Kind() const { return m_allocator; }

    T& operator[](std::size_t i)
    {
        assert(m_created && i < m_length);
        return m_data[i];
    }
    const T& operator[](std::size_t i) const
    {
        assert(m_created && i < m_length);
        return m_data[i];
    }

    std::span<T> Span() { return {m_data.get(), m_length}; }
    std::span<const T> Span() const { return {m_data.get(), m_length}; }

private:
    std::unique_ptr<T[]> m_data;
    std::size_t m_length = 0;
    Allocator m_allocator = Allocator::Persistent;
    bool m_created = false;
};

} // namespace platform
