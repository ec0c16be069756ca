/*
 * Keeps the saved lists of head and coin prizes, refills them, and decides which bird is due. Init
 * loads the state, drops records the catalogue does not know and refreshes the head list; the
 * other methods work on that same state. Heads have two separate clocks: a stored refill time
 * compared with the current time, and a countdown that UpdateTimer lowers by one per call. Coins
 * use only their stored time, and their list is filled in rotation from the definitions. Outside
 * services come in through the Context, and several methods change state without saving, which
 * leaves the Save to their caller.
 */
#include "progress/prizes/PrizeManager.h"

#include "core/host/GameLGF.h"
#include "core/localisation/Localisation.h"
#include "core/toolkit/ExtensionsArray.h"
#include "core/toolkit/ExtensionsInt.h"
#include "core/toolkit/ExtensionsTime.h"
#include "gameplay/root/FlowTesting.h"
#include "gameplay/root/Game.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/JsonValue.h"
#include "platform/log/Logger.h"
#include "platform/random/Random.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/record/PlayerProgress.h"
#include "services/analytics/AnalyticsProviderCustom.h"
#include "services/notifications/NotificationManager.h"
#include "services/server/SupportData.h"
#include "services/server/SupportLogging.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr std::int64_t MILLIS_PER_HOUR = 3'600'000;
constexpr const char* NOTIFY_NEW_PRIZES_BODY = "GAME/NOTIFY_NEW_PRIZES_BODY";
constexpr const char* NOTIFY_NEW_PRIZES_ACTION = "GAME/NOTIFY_NEW_PRIZES_ACTION";
constexpr const char* NOTIFY_NEW_COINS_BODY = "GAME/NOTIFY_NEW_COINS_BODY";
constexpr const char* NOTIFY_NEW_COINS_ACTION = "GAME/NOTIFY_NEW_COINS_ACTION";

// Converting a double outside the int range is undefined in C++, so the value is clamped first.
// NaN would pass through a clamp, so it becomes 0 before that.
int ClampToInt(double value)
{
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// An absent member counts as success and leaves the default in place; only a member that is
// present but does not fit gives false.
template <class T>
bool ReadMember(const platform::Json& json, const char* name, T& out)
{
    auto found = json.find(name);
    return found == json.end() || platform::JsonValue::Read(*found, out);
}

} // namespace

// The shared holder of this pointer lets callbacks notice that the manager is gone: they keep a
// weak reference, which expires when the holder is destroyed with the manager.
PrizeManager::PrizeManager(Context context)
    : StateSaveContainerSO("Prizes")
    , m_context(std::move(context))
    , m_self(std::make_shared<PrizeManager*>(this))
{
}

PrizeManager::~PrizeManager() = default;

// Null means either that there is no settings text, which is not logged, or that the text does not
// match, which is.
std::unique_ptr<PrizeManager> PrizeManager::Load(const platform::AssetPaths& assets, Context context)
{
    const std::string name = platform::AssetPaths::SettingsName(ASSET_NAME);
    auto text = assets.ReadText(name);
    if (!text) return nullptr;
    auto manager = FromJson(*text, std::move(context));
    if (!manager) platform::Logger::Error("Resource: '" + name + "' does not match its record.");
    return manager;
}

// Gives null for text that does not parse, for a root that is not an object, and for a member of
// the wrong shape. A half-filled manager is dropped, so the caller gets a complete one or none.
std::unique_ptr<PrizeManager> PrizeManager::FromJson(std::string_view json, Context context)
{
    auto parsed = platform::JsonText::Parse(json);
    if (!parsed || !parsed->is_object()) return nullptr;
    auto manager = std::make_unique<PrizeManager>(std::move(context));
    try {
        const bool read = ReadMember(*parsed, "m_costToPlay", manager->m_costToPlay) &&
                          ReadMember(*parsed, "m_initialPrizeSeconds", manager->m_initialPrizeSeconds) &&
                          ReadMember(*parsed, "m_initialPrizeMinRuns", manager->m_initialPrizeMinRuns) &&
                          ReadMember(*parsed, "m_ongoingPrizeSecondsMin", manager->m_ongoingPrizeSecondsMin) &&
                          ReadMember(*parsed, "m_ongoingPrizeSecondsMax", manager->m_ongoingPrizeSecondsMax) &&
                          ReadMember(*parsed, "m_initialPrizes", manager->m_initialPrizes) &&
                          ReadMember(*parsed, "m_coinPrizeDefinitions", manager->m_coinPrizeDefinitions) &&
                          ReadMember(*parsed, "m_initialPowerupTopup", manager->m_initialPowerupTopup) &&
                          ReadMember(*parsed, "m_powerupPrizes", manager->m_powerupPrizes);
        if (!read) return nullptr;
    } catch (const platform::Json::exception&) {
        return nullptr;
    }
    return manager;
}

PrizeManager::Context PrizeManager::Context::FromGame()
{
    Context context;
    context.inventory = Game::Inventory();
    context.trustedNow = [] {
        const LGF::TimeManager* time = LGF::GameLGF::TimeManager();
        return time ? time->NowAntiTamper() : platform::DateTime::Now();
    };
    // The settings are looked up again at each call, so a change takes effect without building a
    // new context. A default object stands in when there are none.
    auto flow = [] {
        const FlowTesting* testing = Game::FlowTesting();
        return testing ? *testing : FlowTesting{};
    };
    context.newPrizeIntervalHours = [flow] { return flow().NewPrizeIntervalHours(); };
    context.newCoinsIntervalHours = [flow] { return flow().NewCoinsIntervalHours(); };
    context.prizeTimeModifier = [flow] { return flow().PrizeTimeModifier(); };
    context.stat = [](const char* key) {
        const LGF::Stats* stats = LGF::GameLGF::Stats();
        return stats ? stats->GetStatPersistent(key) : 0.0f;
    };
    context.playerRecord = [] { return Game::PlayerProgress(); };
    context.tutorialDue = [] { return Game::ShouldDoTutorial(); };
    context.reportGotPrize = [](const PrizeRecord& record) {
        if (AnalyticsProviderCustom* analytics = Game::Analytics()) analytics->ReportGotPrize(record);
    };
    return context;
}

// Life cycle.

void PrizeManager::Init(LGF::NotificationManager* notifications)
{
    LoadState();
    PrizeStateData& state = State();
    // The loaded lists have to be taken over before the filter below, which works on m_prizes.
    state.TakeLoadedLists();
    // Records whose item has left the catalogue are dropped before the refresh, so that it can
    // fill their places. Without an inventory nothing can be checked, and all records stay.
    if (m_context.inventory) {
        std::erase_if(state.m_prizes,
                      [this](const PrizeHandle& record) { return !record->GetCatalogItem(*m_context.inventory); });
    }
    RefreshPrizes();

    if (!notifications) notifications = LGF::GameLGF::Notifications();
    if (!notifications) return;
    // The callbacks may be asked after the manager is destroyed. Locking keeps only the small
    // holder alive, not the manager, so the pointer is used right away and not stored.
    std::weak_ptr<PrizeManager*> self = m_self;
    notifications->RegisterNotification(NOTIFY_ID_NEW_ITEMS, 1, [self]() -> std::optional<LGF::NotificationInfo> {
        auto alive = self.lock();
        return alive ? (*alive)->NewItemsNotification() : std::nullopt;
    });
    notifications->RegisterNotification(NOTIFY_ID_NEW_COINS, 1, [self]() -> std::optional<LGF::NotificationInfo> {
        auto alive = self.lock();
        return alive ? (*alive)->NewCoinsNotification() : std::nullopt;
    });
}

void PrizeManager::RefreshPrizes()
{
    const std::int64_t now = NowMillis();
    // A wait this long means the stored time lies ahead of the clock, for example after the clock
    // was set back. A stored time of 0 gives no wait and so does not come in here.
    if (GetTimeToNewPrizes(std::nullopt, PrizeBirdType::HEAD).TotalSeconds() > RESET_WAIT_DAYS * 86400.0) {
        static constexpr const char* RESET_LINE = "Prizes: Next Prize time was over 24h. Resetting time";
        SupportData::Logging().Log(RESET_LINE);
        platform::Logger::Info(RESET_LINE);
        SetLastPrizesTime(now, PrizeBirdType::HEAD);
    }
    PrizeStateData& state = State();
    // Zero marks a head list that has not been stocked yet, so it gets the starting prizes and not
    // a refill.
    if (state.lastNewPrizesTime == 0) {
        state.m_prizes.clear();
        SetStartingPrizes();
    } else if (IsTimeForNewHeadPrizes()) {
        // A full list has no free slots, so its heads are taken out first to make room for new
        // ones.
        if (GetNumPrizes() > MAX_PRIZES - 1)
            ReplaceEggsAtMaxPrizes();
        else
            AddPrizes(MAX_PRIZES, true);
        // Unseen heads end the countdown, so the bird can come as soon as the other conditions in
        // IsTimeForBird allow it.
        if (GetNumUnacknowlegedEggs() > 0) state.secondsUntilNextPrize = 0;
        SetLastPrizesTime(now, PrizeBirdType::HEAD);
    } else if (GetNumPrizes() >= PRIZE_TOP_UP_LEVEL) {
        return;
    } else {
        // Between refills the list is only topped up to the lower level, without heads, and the
        // refill time stays as it is.
        AddPrizes(PRIZE_TOP_UP_LEVEL, false);
    }
    Save();
}

void PrizeManager::RefreshCoinPrizes()
{
    // An empty table would leave no index to wrap into, so this is an error and not an empty
    // refill.
    if (m_coinPrizeDefinitions.empty()) throw std::runtime_error("No Prize Definitions for Coins in PrizeManager");
    PrizeStateData& state = State();
    const int count = static_cast<int>(m_coinPrizeDefinitions.size());
    // The running count picks the definition, so a later refill goes on where the last one ended.
    // With 3 definitions and a count of 4, index 1 comes next.
    while (static_cast<int>(state.m_coinPrizes.size()) < MAX_PRIZES) {
        const int index = LGF::ExtensionsInt::Wrap(state.coinPrizesAdded, 0, count);
        AppendPrize(state.m_coinPrizes, m_coinPrizeDefinitions[static_cast<std::size_t>(index)]);
        // Past the limit the count starts again where the wrap would have put it.
        state.coinPrizesAdded = state.coinPrizesAdded == std::numeric_limits<int>::max() ? index + 1 : state.coinPrizesAdded + 1;
    }
    Save();
}

void PrizeManager::Save()
{
    // Without state there is nothing to write. The save itself runs between BeginSave and EndSave,
    // which must stay paired around it.
    if (!HasState()) return;
    State().BeginSave();
    SaveState();
    State().EndSave();
}

// Lists.

const PrizeManager::PrizeList* PrizeManager::GetCurrentPrizes(PrizeBirdType type) const
{
    if (type == PrizeBirdType::HEAD) return &State().m_prizes;
    if (type == PrizeBirdType::COIN) return &State().m_coinPrizes;
    // TOTAL has no list, so callers must be ready for null.
    return nullptr;
}

// Returns a number, not just a yes or no, and looks only at the head list. Records whose item is
// not found are left out, and without an inventory the result is 0.
int PrizeManager::HasUnAckedPrizes(std::string_view itemClass) const
{
    if (!m_context.inventory) return 0;
    int count = 0;
    for (const PrizeHandle& record : State().m_prizes) {
        if (record->state != PrizeRecord::State::UNACKED) continue;
        const CatalogItemDefinition* item = record->GetCatalogItem(*m_context.inventory);
        if (item && item->ItemClass == itemClass) ++count;
    }
    return count;
}

int PrizeManager::GetNumUnacknowlegedEggs() const { return HasUnAckedPrizes(InventoryBopple::ITEM_CLASS_HEAD); }

void PrizeManager::AckNewPrizes()
{
    for (const PrizeHandle& record : State().m_prizes) record->AckNewPrize();
    Save();
}

// Only a head prize restarts the count of runs. Passing false for save leaves the changed list in
// memory until a later Save.
void PrizeManager::WinPrize(PrizeBirdType type, const PrizeHandle& record, bool save)
{
    if (type == PrizeBirdType::HEAD) {
        if (::PlayerProgress* progress = m_context.playerRecord ? m_context.playerRecord() : nullptr)
            progress->SetRunsSincePrize(0);
    }
    RemovePrize(type, record);
    if (record && m_context.reportGotPrize) m_context.reportGotPrize(*record);
    if (save) Save();
}

void PrizeManager::RemovePrize(PrizeBirdType type, const PrizeHandle& record)
{
    // Any type other than HEAD falls through to the coin list.
    PrizeList& list = type == PrizeBirdType::HEAD ? State().m_prizes : State().m_coinPrizes;
    std::erase(list, record);
}

// The head machine's countdown.

void PrizeManager::UpdateTimer()
{
    // The countdown goes on below zero, which still reads as due. It stops at the smallest int,
    // because one step further would overflow.
    int& seconds = State().secondsUntilNextPrize;
    if (seconds > std::numeric_limits<int>::min()) --seconds;
}

// Heads get a newly drawn countdown, while coins only note the current time, from which their
// interval is then measured. Neither is saved here.
void PrizeManager::SetNextPrizeTimer(PrizeBirdType type)
{
    if (type == PrizeBirdType::HEAD)
        SetNextPrizeTime(false);
    else if (type == PrizeBirdType::COIN)
        State().lastNewCoinPrizesTime = NowMillis();
}

// Skipping draws from the shorter range and restarts the run count, as a win of a head does.
void PrizeManager::OnSkipPrizes()
{
    SetNextPrizeTime(true);
    if (::PlayerProgress* progress = m_context.playerRecord ? m_context.playerRecord() : nullptr) progress->SetRunsSincePrize(0);
}

void PrizeManager::SetNextPrizeTime(bool shorterWait)
{
    const int plays = StatAsInt(STAT_PRIZE_MACHINE_PLAYS);
    double countdown = 0.0;
    // The first visits follow a fixed table indexed by plays so far: with 0 plays the first entry
    // is used. Later ones are drawn at random.
    if (plays < static_cast<int>(m_initialPrizeSeconds.size())) {
        countdown = m_initialPrizeSeconds[static_cast<std::size_t>(plays)];
    } else {
        // A shorter wait moves the upper bound to the middle of the range: with 100 and 300 the
        // draw stays below 200 and not below 300.
        const double max = shorterWait ? (static_cast<double>(m_ongoingPrizeSecondsMin) + m_ongoingPrizeSecondsMax) / 2.0 : m_ongoingPrizeSecondsMax;
        const int top = ClampToInt(max);
        // The draw needs a range that is not empty, so bounds that meet or cross give the minimum.
        countdown = top <= m_ongoingPrizeSecondsMin ? m_ongoingPrizeSecondsMin : platform::Random::Range(m_ongoingPrizeSecondsMin, top);
    }
    float modifier = m_context.prizeTimeModifier ? m_context.prizeTimeModifier() : 1.0f;
    // A modifier of 0 is kept and makes the bird due at once; NaN and negative values count as 1.
    // An infinite one passes here and is caught by ClampToInt.
    if (std::isnan(modifier) || modifier < 0.0f) modifier = 1.0f;
    State().secondsUntilNextPrize = ClampToInt(std::trunc(countdown * modifier));
}

// Questions.

std::optional<PrizeManager::PrizeBirdType> PrizeManager::IsTimeForBird() const
{
    if (m_context.inventory && m_context.inventory->GetActivePowerup()) return std::nullopt;
    if (m_context.tutorialDue && m_context.tutorialDue()) return std::nullopt;
    const int plays = StatAsInt(STAT_PRIZE_MACHINE_PLAYS);
    const ::PlayerProgress* progress = m_context.playerRecord ? m_context.playerRecord() : nullptr;
    const int runsSincePrize = progress ? progress->RunsSincePrize() : 0;
    // The first coin visit also needs 3 runs since the last prize; after one coin play that
    // condition falls away. With 2 plays, no coin plays and 2 runs, coins still wait.
    if (plays >= 2 && (StatAsInt(STAT_COIN_MACHINE_PLAYS) != 0 || runsSincePrize >= 3) &&
        GetSecondsTillNewPrizes(PrizeBirdType::COIN) <= 0.0)
        return PrizeBirdType::COIN;
    // Plays beyond the table have no minimum of runs. The size test must come first, since it
    // guards the index.
    if (State().secondsUntilNextPrize <= 0 &&
        (plays >= static_cast<int>(m_initialPrizeMinRuns.size()) ||
         StatAsInt(STAT_TOTAL_RUNS) >= m_initialPrizeMinRuns[static_cast<std::size_t>(plays)]))
        return PrizeBirdType::HEAD;
    return std::nullopt;
}

PrizeManager::PrizeBirdType PrizeManager::GetPrizeBirdAppearingSoon() const
{
    // Overdue times are raised to 0 so that they compare as equal. Otherwise a countdown at -30
    // would beat coins that are also due, while here the tie goes to coins.
    const double coin = std::max(0.0, GetSecondsTillNewPrizes(PrizeBirdType::COIN));
    const double head = std::max(0, State().secondsUntilNextPrize);
    if (coin < PRIZE_MACHINE_PRE_SHOW_SECONDS || head < PRIZE_MACHINE_PRE_SHOW_SECONDS)
        return coin <= head ? PrizeBirdType::COIN : PrizeBirdType::HEAD;
    // TOTAL stands for no bird within the pre-show time.
    return PrizeBirdType::TOTAL;
}

double PrizeManager::GetSecondsTillNewPrizes(PrizeBirdType type) const
{
    return GetTimeToNewPrizes(std::nullopt, type).TotalSeconds();
}

// Time left until the stored time plus one interval, with 0 for anything overdue. With an interval
// of 8 hours and 5 hours gone, 3 hours remain. If no time is given, the context's clock is used.
platform::TimeSpan PrizeManager::GetTimeToNewPrizes(std::optional<platform::DateTime> now, PrizeBirdType type) const
{
    const std::int64_t nowMillis = now ? LGF::ExtensionsTime::ToJsMillis(*now) : NowMillis();
    const double intervalMillis = static_cast<double>(GetPrizeInterval(type)) * MILLIS_PER_HOUR;
    const double wait = static_cast<double>(GetLastPrizeTime(type)) + intervalMillis - static_cast<double>(nowMillis);
    if (wait <= 0.0) return platform::TimeSpan{};
    return platform::TimeSpan::FromMilliseconds(static_cast<std::int64_t>(wait));
}

// An interval that is not finite or not above 0 would upset the time sums, so the default replaces
// it and one warning per type is logged. Long intervals are capped, and a type other than HEAD and
// COIN throws.
float PrizeManager::GetPrizeInterval(PrizeBirdType type) const
{
    auto guarded = [](float hours, float fallback, bool& logged, const char* what) {
        if (!std::isfinite(hours) || hours <= 0.0f) {
            if (!logged) platform::Logger::Warning(std::string("Prizes: unusable ") + what + ", using its default");
            logged = true;
            return fallback;
        }
        return std::min(hours, MAX_INTERVAL_HOURS);
    };
    if (type == PrizeBirdType::HEAD)
        return guarded(m_context.newPrizeIntervalHours ? m_context.newPrizeIntervalHours() : DEFAULT_PRIZE_HOURS,
                       DEFAULT_PRIZE_HOURS, m_loggedBadPrizeHours, "newPrizeIntervalHours");
    if (type == PrizeBirdType::COIN)
        return guarded(m_context.newCoinsIntervalHours ? m_context.newCoinsIntervalHours() : DEFAULT_COIN_HOURS,
                       DEFAULT_COIN_HOURS, m_loggedBadCoinHours, "newCoinsIntervalHours");
    throw std::runtime_error("GetPrizeInterval Unknown PrizeBirdType");
}

std::int64_t PrizeManager::GetLastPrizeTime(PrizeBirdType type) const
{
    return type == PrizeBirdType::HEAD ? State().lastNewPrizesTime : State().lastNewCoinPrizesTime;
}

void PrizeManager::SetLastPrizesTime(std::int64_t timeMillis, PrizeBirdType type)
{
    PrizeStateData& state = State();
    if (type != PrizeBirdType::HEAD) {
        state.lastNewCoinPrizesTime = timeMillis;
        return;
    }
    // The first time is taken as it is and becomes the start of the grid.
    if (state.lastNewPrizesTime == 0) {
        state.lastNewPrizesTime = timeMillis;
        return;
    }
    // Refills stay on their grid: a late visit does not push the next one back.
    const double intervalHours = GetPrizeInterval(PrizeBirdType::HEAD);
    const double hours = static_cast<double>(timeMillis - state.lastNewPrizesTime) / MILLIS_PER_HOUR;
    // Only whole intervals count: with 8 hours and 19 gone, 2 steps move the time on by 16, and
    // the next refill is 5 hours away. A time before the stored one gives negative steps and moves
    // it back the same way.
    const double steps = std::trunc(hours / intervalHours);
    state.lastNewPrizesTime += static_cast<std::int64_t>(steps * intervalHours * MILLIS_PER_HOUR);
}

int PrizeManager::GetNumTopUpsNeeded() const { return std::max(0, PRIZE_TOP_UP_LEVEL - GetNumPrizes()); }

void PrizeManager::ConsumeFreePlay()
{
    State().freePlays = 0;
    Save();
}

int PrizeManager::GetNextMileStoneGlobal(int last, MileStoneType /*type*/)
{
    // Gives the next multiple of 20 above a count of zero or more: 19 gives 20, and 20 gives 40.
    // The sum is made in 64 bits because it could overflow an int near its limit.
    const std::int64_t next = std::int64_t{last} / 20 * 20 + 20;
    return static_cast<int>(std::min<std::int64_t>(next, std::numeric_limits<int>::max()));
}

// Filling the head list.

void PrizeManager::SetStartingPrizes()
{
    SetNextPrizeTime(false);
    const std::size_t count = std::min<std::size_t>(m_initialPrizes.size(), MAX_PRIZES);
    for (std::size_t i = 0; i < count; ++i) {
        // Ids the catalogue does not know are skipped and not replaced, so the list can start with
        // fewer prizes; without an inventory it starts empty.
        if (!m_context.inventory || !m_context.inventory->GetCatalogItemById(m_initialPrizes[i])) continue;
        AppendPrize(State().m_prizes, PrizeDefinition{m_initialPrizes[i], STARTING_PRIZE_AMOUNT});
    }
    SetLastPrizesTime(NowMillis(), PrizeBirdType::HEAD);
    AcknowledgeNewPrizes();
}

// Only heads give up their places; powerup records stay with their state. An item that cannot be
// looked up does not count as a head and stays too.
void PrizeManager::ReplaceEggsAtMaxPrizes()
{
    PrizeList kept;
    for (const PrizeHandle& record : State().m_prizes)
        if (!IsHeadItem(*record)) kept.push_back(record);
    State().m_prizes = std::move(kept);
    AddPrizes(MAX_PRIZES, true);
}

// Fills the head list toward maxTotal, first with unowned heads up to a quota, then with powerups.
// A list already at or above maxTotal gives no slots, and both loops are skipped.
void PrizeManager::AddPrizes(int maxTotal, bool allowHeads)
{
    PrizeList& list = State().m_prizes;
    const int slots = maxTotal - static_cast<int>(list.size());

    std::vector<const CatalogItemDefinition*> unowned;
    int catalogueHeads = 0;
    if (m_context.inventory) {
        // Copied out of the inventory's shared scratch array before anything else asks it.
        const auto scratch = m_context.inventory->GetUnownedItems(InventoryBopple::ITEM_CLASS_HEAD);
        unowned.assign(scratch.begin(), scratch.end());
        const auto* heads = m_context.inventory->GetCatalogItemsByClass(InventoryBopple::ITEM_CLASS_HEAD);
        catalogueHeads = heads ? static_cast<int>(heads->size()) : 0;
    }
    // After the shuffle, taking entries from the front is a random pick without repeats.
    LGF::ExtensionsArray::Shuffle(unowned, static_cast<int>(unowned.size()));
    const int unownedCount = static_cast<int>(unowned.size());
    // The quota shrinks with the share of heads still unowned, rounded up. If MAX_HEADS_DAILY were
    // 3, 4 unowned of 10 would give (12 + 9) / 10 = 2, and a single unowned one would still give
    // 1. The test for catalogue heads also prevents a division by zero.
    const int quota = allowHeads && catalogueHeads > 0 ? (MAX_HEADS_DAILY * unownedCount + catalogueHeads - 1) / catalogueHeads : 0;

    int k = 0;
    for (; k < slots && k < quota && k < unownedCount; ++k) {
        const std::string& id = unowned[static_cast<std::size_t>(k)]->Id;
        const bool listed = std::any_of(list.begin(), list.end(), [&](const PrizeHandle& r) { return r->prize.itemId == id; });
        // A head that is already listed still uses up its turn, so the list can end below
        // maxTotal.
        if (!listed) AppendPrize(list, PrizeDefinition{id, 1});
    }
    // Goes on from the same k, so heads and powerups share one budget of slots.
    for (; k < slots; ++k) {
        const int plays = StatAsInt(STAT_PRIZE_MACHINE_PLAYS);
        // Early plays have a fixed top-up: after 1 play every remaining slot gets the first entry.
        // With no plays, or past the table, the prizes are drawn at random.
        if (plays >= 1 && plays <= static_cast<int>(m_initialPowerupTopup.size()))
            AppendPrize(list, PrizeDefinition{m_initialPowerupTopup[static_cast<std::size_t>(plays - 1)], TOP_UP_AMOUNT});
        else
            AppendPrize(list, PickNonHeadPrize());
    }
}

const PrizeDefinition& PrizeManager::PickNonHeadPrize() const
{
    if (m_powerupPrizes.empty()) throw std::runtime_error("No Prize Definitions for Powerups in PrizeManager");
    // The upper bound is exclusive, so the index stays inside the table; the empty case has to be
    // ruled out before the draw.
    const int index = platform::Random::Range(0, static_cast<std::int32_t>(m_powerupPrizes.size()));
    return m_powerupPrizes[static_cast<std::size_t>(index)];
}

// Notifications.

std::optional<LGF::NotificationInfo> PrizeManager::NewItemsNotification() const
{
    return Notification(PrizeBirdType::HEAD, NOTIFY_NEW_PRIZES_BODY, NOTIFY_NEW_PRIZES_ACTION);
}

std::optional<LGF::NotificationInfo> PrizeManager::NewCoinsNotification() const
{
    return Notification(PrizeBirdType::COIN, NOTIFY_NEW_COINS_BODY, NOTIFY_NEW_COINS_ACTION);
}

std::optional<LGF::NotificationInfo> PrizeManager::Notification(PrizeBirdType type, const char* bodyTerm,
                                                                const char* actionTerm) const
{
    // Nothing is announced while the tutorial is due, nor when the wait is already over, since
    // there is no later moment to fire at.
    if (m_context.tutorialDue && m_context.tutorialDue()) return std::nullopt;
    const double wait = GetSecondsTillNewPrizes(type);
    if (wait <= 0.0) return std::nullopt;
    LGF::NotificationInfo info;
    info.body = LGF::Localisation::Localise(bodyTerm);
    info.action = LGF::Localisation::Localise(actionTerm);
    info.timeTillFire = LGF::NotificationInfo::Span(wait);
    return info;
}

// Helpers.

std::int64_t PrizeManager::NowMillis() const
{
    return LGF::ExtensionsTime::ToJsMillis(m_context.trustedNow ? m_context.trustedNow() : platform::DateTime::Now());
}

// Negative and NaN stats become 0, so callers can use the result as an index after checking only
// the upper end. The clamp is done in double because a float cannot hold the largest int exactly
// and would round it up out of range.
int PrizeManager::StatAsInt(const char* key) const
{
    const float value = m_context.stat ? m_context.stat(key) : 0.0f;
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(static_cast<double>(value), 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

bool PrizeManager::IsHeadItem(const PrizeRecord& record) const
{
    if (!m_context.inventory) return false;
    const CatalogItemDefinition* item = record.GetCatalogItem(*m_context.inventory);
    return item && item->ItemClass == InventoryBopple::ITEM_CLASS_HEAD;
}

// Builds a separate record for each call, so the same item can be listed more than once, each with
// its own state.
void PrizeManager::AppendPrize(PrizeStateData::PrizeList& list, PrizeDefinition definition)
{
    auto record = std::make_shared<PrizeRecord>();
    record->prize = std::move(definition);
    list.push_back(std::move(record));
}
