/*
 * Keeps a currency as three parts: the balance last known from the server, local changes not yet
 * sent, and changes being synced. Spending and earning touch only the local part; a sync request
 * moves it to the sync part, and OnInitialSync settles what is left against the server's figure.
 * The visible balance is the sum of the three, and each part saturates instead of wrapping.
 */
#include "progress/inventory/ServerCurrency.h"

#include "core/host/GameLGF.h"
#include "core/save/GameSave.h"
#include "platform/data/JsonRecord.h"
#include "platform/log/Logger.h"

#include <algorithm>
#include <limits>

bool ServerCurrency::s_isSyncing = false;

ServerCurrency ServerCurrency::Load(LGF::GameSave& save, std::string code, int initialAmount)
{
    const std::string text = save.GetStringValue(code);
    std::optional<ServerCurrency> stored;
    if (!text.empty()) stored = platform::JsonRecord::Read<ServerCurrency>(text);
    ServerCurrency currency;
    if (stored) {
        currency = *stored;
    } else {
        currency.serverBal = initialAmount;
        if (!text.empty()) currency.m_unreadableText = text;
    }
    // Set last, because assigning the stored record above replaces the whole object, including
    // m_code.
    currency.m_code = std::move(code);
    return currency;
}

ServerCurrency ServerCurrency::Load(std::string code, int initialAmount)
{
    if (LGF::GameSave* save = LGF::GameLGF::Save()) return Load(*save, std::move(code), initialAmount);
    ServerCurrency currency;
    currency.serverBal = initialAmount;
    currency.m_code = std::move(code);
    return currency;
}

int ServerCurrency::Balance() const
{
    // Parts of 200, -50 and 0 show 150. A sum below zero shows as 0, but the parts keep their
    // values, so later income first fills the gap.
    const std::int64_t sum = std::int64_t{serverBal} + localBal + syncBal;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

void ServerCurrency::ModifyBalance(int delta, std::string_view /*source*/) { localBal = SaturatingAdd(localBal, delta); }

void ServerCurrency::Save(LGF::GameSave& save)
{
    // The unreadable text is copied to its own key before the record is overwritten, and the reset
    // makes this happen once.
    if (m_unreadableText) {
        const std::string copyKey = m_code + std::string(LGF::GameSave::UNREADABLE_SUFFIX);
        save.SetStringValue(copyKey, *m_unreadableText);
        platform::Logger::Warning("Save: the unreadable record under \"" + m_code + "\" was kept as \"" + copyKey + "\"");
        m_unreadableText.reset();
    }
    save.SetStringValue(m_code, ToJson());
}

void ServerCurrency::Save()
{
    LGF::GameSave* save = LGF::GameLGF::Save();
    if (!save) {
        platform::Logger::Error("Save: no game to save \"" + m_code + "\" to");
        return;
    }
    Save(*save);
}

int ServerCurrency::OnBalanceSyncRequest()
{
    // Read before the transfer sets localBal to zero. Moving -50 across leaves Balance()
    // unchanged.
    const int toSend = localBal;
    TransferBalance(localBal, syncBal);
    return toSend;
}

void ServerCurrency::OnInitialSync(int currentServerBalance, bool clearUnsynced)
{
    if (clearUnsynced) {
        serverBal = currentServerBalance;
        localBal = 0;
        syncBal = 0;
        return;
    }
    if (syncBal != 0) {
        const std::int64_t serverChange = std::int64_t{currentServerBalance} - serverBal;
        // With serverBal 200 and syncBal -50, a server figure of 150 already includes the change,
        // so it is dropped. A figure of 200 does not, so -50 returns to the local part and the
        // balance still reads 150.
        if (serverChange == syncBal) {
            platform::Logger::Error("ServerCurrency OnInitialSync, Had vestigial sync balance, but matches server balance.");
            syncBal = 0;
        } else {
            platform::Logger::Error("ServerCurrency OnInitialSync, Had vestigial sync balance, moving to local.");
            TransferBalance(syncBal, localBal);
        }
    }
    // Assigned last, since the comparison above needs the previous server balance.
    serverBal = currentServerBalance;
}

void ServerCurrency::TransferBalance(int& source, int& target)
{
    target = SaturatingAdd(target, source);
    source = 0;
}

std::string ServerCurrency::ToJson() const { return platform::JsonRecord::Write(*this); }

int ServerCurrency::SaturatingAdd(int a, int b)
{
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
