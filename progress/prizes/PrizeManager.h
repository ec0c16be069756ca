#pragma once

#include "core/save/StateSaveContainerSO.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "progress/prizes/PrizeDefinition.h"
#include "progress/prizes/PrizeStateData.h"
#include "services/notifications/NotificationInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AssetPaths;
}
namespace LGF {
class NotificationManager;
} // namespace LGF
class InventoryBopple;
class PlayerProgress;

// Decides when each prize machine comes and what its spinner holds. The head machine's list
// is refilled on a daily grid of the trusted clock and topped up in between; it comes when
// its countdown of played seconds has run out and enough runs were made. The coin machine
// comes on its own clock. A settings asset ("prizeManager") owning the state under "Prizes".
class PrizeManager : public LGF::StateSaveContainerSO<PrizeStateData> {
public:
    using PrizeStateData = ::PrizeStateData;
    using PrizeDefinition = ::PrizeDefinition;
    using PrizeList = PrizeStateData::PrizeList;

    enum class PrizeBirdType { HEAD = 0, COIN = 1, TOTAL = 2 };
    enum class MileStoneType { GLOBAL = 0, HEAD = 1 };
    enum class PrizeEggType { HEAD = 0, POWERUP = 1, COINS = 2 };
    enum class PrizePaymentType { COINS = 0, AD = 1 };

    static constexpr const char* ASSET_NAME = "prizeManager";
    static constexpr int MAX_PRIZES = 8;
    static constexpr int PRIZE_TOP_UP_LEVEL = 6;
    static constexpr int MAX_HEADS_DAILY = 3;
    static constexpr int PRIZE_MACHINE_PRE_SHOW_SECONDS = 300;
    static constexpr int NOTIFY_ID_NEW_ITEMS = 1;
    static constexpr int NOTIFY_ID_NEW_COINS = 2;
    static constexpr int STARTING_PRIZE_AMOUNT = 3;
    static constexpr int TOP_UP_AMOUNT = 3;
    static constexpr float DEFAULT_PRIZE_HOURS = 24.0f;
    static constexpr float DEFAULT_COIN_HOURS = 8.0f;
    static constexpr float MAX_INTERVAL_HOURS = 8760.0f;
    static constexpr double RESET_WAIT_DAYS = 3.0;
    static constexpr const char* STAT_PRIZE_MACHINE_PLAYS = "prizeMachinePlays";
    static constexpr const char* STAT_COIN_MACHINE_PLAYS = "coinMachinePlays";
    static constexpr const char* STAT_TOTAL_RUNS = "totalRuns";

    // What the scheduler reads of the game; FromGame reaches the live game.
    struct Context {
        InventoryBopple* inventory = nullptr;
        std::function<platform::DateTime()> trustedNow;
        std::function<float()> newPrizeIntervalHours;
        std::function<float()> newCoinsIntervalHours;
        std::function<float()> prizeTimeModifier;
        // A persistent statistic.
        std::function<float(const char* key)> stat;
        std::function<::PlayerProgress*()> playerRecord;
        std::function<bool()> tutorialDue;
        std::function<void(const PrizeRecord&)> reportGotPrize;

        static Context FromGame();
    };

    // Editor settings.
    int m_costToPlay = 0;
    std::vector<int> m_initialPrizeSeconds;
    std::vector<int> m_initialPrizeMinRuns;
    int m_ongoingPrizeSecondsMin = 0;
    int m_ongoingPrizeSecondsMax = 0;
    std::vector<std::string> m_initialPrizes;
    std::vector<PrizeDefinition> m_coinPrizeDefinitions;
    std::vector<std::string> m_initialPowerupTopup;
    std::vector<PrizeDefinition> m_powerupPrizes;

    // The asset's settings; none after an error line when missing or not fitting.
    static std::unique_ptr<PrizeManager> Load(const platform::AssetPaths& assets, Context context = Context::FromGame());
    static std::unique_ptr<PrizeManager> FromJson(std::string_view json, Context context);

    explicit PrizeManager(Context context);
    ~PrizeManager() override;

    // Loads the state, drops head records the catalogue lacks, refreshes and registers the
    // two notifications (with the given manager, or the host's).
    void Init(LGF::NotificationManager* notifications = nullptr);
    void RefreshPrizes();
    void RefreshCoinPrizes();
    void Save();

    // The head list for HEAD, the coin list for COIN, null otherwise.
    const PrizeList* GetCurrentPrizes(PrizeBirdType type) const;
    bool HasPrizes() const { return !State().m_prizes.empty(); }
    int HasUnAckedPrizes(std::string_view itemClass) const;
    int GetNumUnacknowlegedEggs() const;
    int GetNumPrizes() const { return static_cast<int>(State().m_prizes.size()); }
    void AckNewPrizes();
    void AcknowledgeNewPrizes() { AckNewPrizes(); }

    // The record leaves its list; a head win restarts the runs since a prize. `save` false
    // leaves the write to the caller, who writes the game first.
    void WinPrize(PrizeBirdType type, const PrizeHandle& record, bool save = true);
    void RemovePrize(PrizeBirdType type, const PrizeHandle& record);

    void UpdateTimer();
    void RestartTimer() { SetNextPrizeTime(false); }
    void SetNextPrizeTimer(PrizeBirdType type);
    void OnSkipPrizes();
    void SetToWinPrizeNow() { State().secondsUntilNextPrize = 0; }
    void AddTopUpPrizes() { AddPrizes(PRIZE_TOP_UP_LEVEL, false); }
    void SetNextPrizeTime(bool shorterWait);
    int SecondsUntilNextPrize() const { return State().secondsUntilNextPrize; }

    std::optional<PrizeBirdType> IsTimeForBird() const;
    PrizeBirdType GetPrizeBirdAppearingSoon() const;
    platform::TimeSpan GetTimeTillNextPrizes(PrizeBirdType type) const { return GetTimeToNewPrizes(std::nullopt, type); }
    double GetSecondsTillNewPrizes(PrizeBirdType type) const;
    float GetPrizeIntervalHours(PrizeBirdType type) const { return GetPrizeInterval(type); }
    platform::TimeSpan GetTimeToNewPrizes(std::optional<platform::DateTime> now, PrizeBirdType type) const;
    bool IsTimeForNewHeadPrizes() const { return GetSecondsTillNewPrizes(PrizeBirdType::HEAD) <= 0.0; }
    bool IsTimeForNewCoinPrizes() const { return GetSecondsTillNewPrizes(PrizeBirdType::COIN) <= 0.0; }
    float GetPrizeInterval(PrizeBirdType type) const;
    std::int64_t GetLastPrizeTime(PrizeBirdType type) const;
    void SetLastPrizesTime(std::int64_t timeMillis, PrizeBirdType type);
    int GetNumTopUpsNeeded() const;

    int CostToPlay() const { return HasFreePlay() ? 0 : m_costToPlay; }
    bool HasFreePlay() const { return State().freePlays > 0; }
    bool HasFreePlays() const { return HasFreePlay(); }
    void ConsumeFreePlay();

    static int GetNextMileStoneGlobal(int last, MileStoneType type);

    void SetStartingPrizes();
    void ReplaceEggsAtMaxPrizes();
    void AddPrizes(int maxTotal, bool allowHeads);
    const PrizeDefinition& PickNonHeadPrize() const;

    // The two notifications as the notification manager asks for them; none while the
    // tutorial is due or the list is already due.
    std::optional<LGF::NotificationInfo> NewItemsNotification() const;
    std::optional<LGF::NotificationInfo> NewCoinsNotification() const;

private:
    std::int64_t NowMillis() const;
    int StatAsInt(const char* key) const;
    bool IsHeadItem(const PrizeRecord& record) const;
    void AppendPrize(PrizeStateData::PrizeList& list, PrizeDefinition definition);
    std::optional<LGF::NotificationInfo> Notification(PrizeBirdType type, const char* bodyTerm, const char* actionTerm) const;

    Context m_context;
    // Notification callbacks hold this weakly, so they do nothing once the scheduler is gone.
    std::shared_ptr<PrizeManager*> m_self;
    mutable bool m_loggedBadPrizeHours = false;
    mutable bool m_loggedBadCoinHours = false;
};
