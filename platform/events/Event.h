#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A subscription; pass it back to Unsubscribe. C++ callables cannot be compared, so the token
// is how one subscription is removed.
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Ordered callbacks raised synchronously in subscription order. Subscribing or unsubscribing
// while the event is being raised is safe: new subscribers wait for the next raise, removed
// ones are skipped.
template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    EventToken Subscribe(Callback callback)
    {
        EventToken token{++m_nextId};
        m_entries.push_back({token.id, std::move(callback)});
        return token;
    }

    void Unsubscribe(EventToken token)
    {
        for (auto& entry : m_entries)
            if (entry.id == token.id) entry.id = 0;
        if (m_raising == 0) Compact();
    }

    void Clear()
    {
        for (auto& entry : m_entries) entry.id = 0;
        if (m_raising == 0) Compact();
    }

    void Raise(Args... args)
    {
        ++m_raising;
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_entries[i].id == 0) continue;
            auto callback = m_entries[i].callback; // the entry may move if a handler subscribes
            callback(args...);
        }
        if (--m_raising == 0) Compact();
    }

    std::size_t Count() const
    {
        std::size_t n = 0;
        for (const auto& entry : m_entries) n += entry.id != 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        std::uint64_t id;
        Callback callback;
    };

    void Compact()
    {
        std::erase_if(m_entries, [](const Entry& entry) { return entry.id == 0; });
    }

    std::vector<Entry> m_entries;
    std::uint64_t m_nextId = 0;
    int m_raising = 0;
};

} // namespace platform
