#pragma once

#include "platform/data/JsonField.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace LGF {
class GameSave;
}

// One currency balance in three parts, so a balance a server holds could later be reconciled
// with changes made on the device: the part the server last confirmed, the local changes not
// yet sent and the changes sent but not confirmed. Nothing synchronises yet, so every change
// lands in the local part. Written straight into stored settings under its code, not through
// a record container.
class ServerCurrency {
public:
    // A change as a server would see it; nothing sends one yet.
    struct Transaction {
        std::string type;
        std::string delta;
    };

    int serverBal = 0;
    int localBal = 0;
    int syncBal = 0;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("serverBal", &ServerCurrency::serverBal),
                          platform::Field("localBal", &ServerCurrency::localBal),
                          platform::Field("syncBal", &ServerCurrency::syncBal));
    }

    // The record stored under the code, or a fresh one holding the initial amount on the
    // server side when the text is absent, empty or unreadable. Missing members keep 0.
    static ServerCurrency Load(LGF::GameSave& save, std::string code, int initialAmount);
    // Through the host's store; fresh without a host.
    static ServerCurrency Load(std::string code, int initialAmount);

    // The sum of the parts, never below 0 (the parts keep a deficit, which earnings make up first).
    int Balance() const;
    // The source tag is taken and not kept.
    void ModifyBalance(int delta, std::string_view source);
    void Save(LGF::GameSave& save);
    void Save();

    const std::string& Code() const { return m_code; }
    static bool IsSyncing() { return s_isSyncing; }

    bool HasUnsynced() const { return localBal != 0; }
    int GetUnsynced() const { return localBal; }
    // The amount to send: the local part moves into the sent part.
    int OnBalanceSyncRequest();
    void OnInitialSync(int currentServerBalance, bool clearUnsynced);
    static void TransferBalance(int& source, int& target);
    void SetInitialAmount(int amount) { serverBal = amount; }

    // The text of the stored record is the compact JSON of the three parts.
    std::string ToJson() const;

private:
    static int SaturatingAdd(int a, int b);

    static bool s_isSyncing;

    std::string m_code;
    // A stored text that could not be read, kept once beside the record before the first save.
    std::optional<std::string> m_unreadableText;
};
