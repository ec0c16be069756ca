#pragma once

#include "../gameplay/root/GameWorld.h"

#include "platform/engine/InputScript.h"
#include "platform/math/Vector2.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class LevelChunk;
class UIButtonBase;
namespace platform {
class ManualClock;
class SceneObject;
} // namespace platform

namespace play {

// What a player sees of the head and the pillars ahead, read once a frame.
struct HeadView {
    bool alive = false;
    platform::Vector2 position{};
    platform::Vector2 velocity{};
    // How far the head leans forward, 0 to 180: the jaws are symmetric, so upright is 0 either
    // way up, 90 is lying on its side.
    float lean = 0.0f;
    float spin = 0.0f;
    bool grounded = false;
    bool mouthClosed = true;
    // The nearest pillar ahead of the head: its near and far edge and the height of its top.
    std::optional<float> nextNear, nextFar, nextTop;
    // The far edge of the pillar the head is over (or last passed).
    std::optional<float> hereFar;
    int score = 0;
};

// The game as a player meets it: the real assets and services, a fresh store, and nothing but
// input and the clock to move it. Every input it makes is kept as script text, so a run can be
// played again with `bopple --headless --input-script`.
class PlayDriver {
public:
    // `screen`: width and height in pixels.
    explicit PlayDriver(const std::function<void(platform::SettingsStore&)>& seed = {},
                        std::pair<int, int> screen = {540, 960});
    // On a clock of its own that moves 1/60 s with every frame and can be moved on by hand,
    // as when the player comes back hours later.
    PlayDriver(const std::function<void(platform::SettingsStore&)>& seed, std::unique_ptr<platform::ManualClock> clock);

    // How the player answers a prize machine's offer. Declining needs the skip button; while
    // the machine offers none, the advert is watched if offered, else the coins are paid.
    enum class OfferAnswer { DECLINE, PAY_COINS, WATCH_ADVERT };
    void AnswerOffersWith(OfferAnswer answer) { m_offerAnswer = answer; }
    int OffersAnswered() const { return m_offersAnswered; }

    // Boots and loads the game and waits until home lets a run start; whether it did.
    bool Start(int limit = 900);
    void Frames(int count);
    // Frames until `done` (checked before each frame) or the limit; whether it came.
    bool FramesUntil(const std::function<bool()>& done, int limit);
    // Home ready as a player sees it: a tap would start a run, because the title shows its tap
    // to start or a won egg waits to be cracked, and no question is up. Whatever home asks
    // meanwhile is answered (`AnswerWhatHomeAsks`).
    bool UntilHomeReady(int limit = HOME_LIMIT);
    // Long enough for a prize machine's whole visit.
    static constexpr int HOME_LIMIT = 60 * 60;
    // The title tap (or the taps that crack a won egg), once home is ready, and the new head's
    // card and questions answered on the way; whether the run started.
    bool TapToStart();
    // One frame's answer to whatever is up: adverts watched through (Space on the overlay), the
    // results tapped past, consent questions answered, the rating prompt put off ("Later"),
    // other questions answered no or OK, a prize offer answered as set, the machine's stop
    // tapped, a new head's card tapped away.
    void AnswerWhatHomeAsks();
    bool WonEggWaiting() const;
    bool AdvertUp() const;
    void EndAdvertWithSpace();
    // A consent question at home is answered as an adult player would: an age, then yes.
    void AnswerConsentQuestion();
    static constexpr int PLAYER_AGE = 30;

    // Inputs, each applied at the next frame.
    void Press(platform::Vector2 at);
    void Release(platform::Vector2 at);
    void Move(platform::Vector2 at);
    void KeyTap(platform::Key key);
    // Press this frame, release the next.
    void Tap(platform::Vector2 at);
    void TapControl(const UIButtonBase& control);
    // A tap in the middle of an on-screen object, as a thumb finds it.
    void TapObject(const platform::SceneObject& object);
    platform::Vector2 ScreenCentre() const;
    const std::string& ScriptText() const { return m_scriptText; }
    // A long soak keeps no script text: it would grow with every input.
    void KeepScriptText(bool keep) { m_keepScriptText = keep; }

    HeadView Look() const;
    // The stored record under `key` as it would be read at the next start.
    nlohmann::json Record(const std::string& key) const;
    float SavedStat(const std::string& name) const;

    // Saves the frame next to the test binary; the path.
    std::filesystem::path Screenshot(const std::string& name);
    game_tests::GameWorld& World() { return m_world; }
    // The driver's own clock, when it was given one.
    platform::ManualClock* Clock() const { return m_clock; }
    platform::Engine& Engine() { return m_world.Engine(); }
    std::int64_t Frame() const;

private:
    void Step();
    bool HomeReadyNow() const;
    void AnswerDialog();
    void AnswerPrizeOffer();
    void CrackTheEgg();
    bool TapOnce(const platform::SceneObject* object, std::int64_t& nextTap, int gap);
    void Add(platform::InputScript::Action action, platform::Vector2 at, platform::Key key, std::int64_t frame);

    platform::ManualClock* m_clock = nullptr;
    game_tests::GameWorld m_world;
    std::vector<platform::InputScript::Step> m_pending;
    bool m_keepScriptText = true;
    std::string m_scriptText;
    platform::Vector2 m_pointer{};
    std::int64_t m_spaceFor = -1;
    std::int64_t m_consentTapUntil = -1;
    std::int64_t m_nextResultsTap = -1;
    std::int64_t m_nextDialogTap = -1;
    std::int64_t m_nextOfferTap = -1;
    std::int64_t m_nextEggTap = -1;
    OfferAnswer m_offerAnswer = OfferAnswer::DECLINE;
    int m_offersAnswered = 0;
};

// The store a player leaves after `runs` finished runs: what the statistics record holds once
// the tutorial run is behind them. Later-run tests start from it.
void SeedFinishedRuns(platform::SettingsStore& store, int runs);
// A persistent statistic as the stored record holds it: 0 when missing, -1 when unreadable.
float StoredStat(platform::SettingsStore& store, const std::string& name);

} // namespace play
