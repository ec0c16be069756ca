#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// Ordered callbacks raised synchronously in subscription order. Subscribing returns a
// token; unsubscribing by token removes exactly that subscription, since callables cannot
// be compared. Callbacks added or removed while raising take effect from the next raise.
template <typename... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Callback callback)
    {
        Token token = ++m_lastToken;
        m_entries.push_back({token, std::move(callback)});
        return token;
    }

    bool Unsubscribe(Token token)
    {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->token == token) {
                m_entries.erase(it);
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) const
    {
        // A copy, so a callback may unsubscribe itself (or others) safely.
        auto entries = m_entries;
        for (const auto& entry : entries)
            if (entry.callback) entry.callback(args...);
    }

    std::size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        Token token;
        Callback callback;
    };
    std::vector<Entry> m_entries;
    Token m_lastToken = 0;
};

} // namespace platform
