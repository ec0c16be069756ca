#pragma once

#include "../gameplay/root/GameWorld.h"

#include "platform/engine/InputScript.h"
#include "platform/math/Vector2.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class LevelChunk;
class UIButtonBase;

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
    // The nearest pillar not yet landed on: its near and far edge and the height of its top.
    std::optional<float> nextNear, nextFar, nextTop;
    int score = 0;
};

// The game as a player meets it: the real assets and services, a fresh store, and nothing but
// input and the clock to move it. Every input it makes is kept as script text, so a run can be
// played again with `bopple --headless --input-script`.
class PlayDriver {
public:
    explicit PlayDriver(const std::function<void(platform::SettingsStore&)>& seed = {});

    // Boots and loads the game and waits until home lets a run start; whether it did.
    bool Start(int limit = 900);
    void Frames(int count);
    // Frames until `done` (checked before each frame) or the limit; whether it came.
    bool FramesUntil(const std::function<bool()>& done, int limit);
    // Home ready as a player sees it: the title shows its tap to start. Adverts that come up
    // meanwhile are watched through (Space on the overlay), consent questions answered.
    bool UntilHomeReady(int limit = 900);
    // The title tap, once home is ready; whether the run started.
    bool TapToStart();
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
    platform::Vector2 ScreenCentre() const;
    const std::string& ScriptText() const { return m_scriptText; }

    HeadView Look() const;
    // The stored record under `key` as it would be read at the next start.
    nlohmann::json Record(const std::string& key) const;
    float SavedStat(const std::string& name) const;

    // Saves the frame next to the test binary; the path.
    std::filesystem::path Screenshot(const std::string& name);
    game_tests::GameWorld& World() { return m_world; }
    platform::Engine& Engine() { return m_world.Engine(); }
    std::int64_t Frame() const;

private:
    void Add(platform::InputScript::Action action, platform::Vector2 at, platform::Key key, std::int64_t frame);

    game_tests::GameWorld m_world;
    platform::InputScript m_script;
    std::string m_scriptText;
    platform::Vector2 m_pointer{};
    std::int64_t m_spaceFor = -1;
    std::int64_t m_consentTapUntil = -1;
};

// The store a player leaves after `runs` finished runs: what the statistics record holds once
// the tutorial run is behind them. Later-run tests start from it.
void SeedFinishedRuns(platform::SettingsStore& store, int runs);
// A persistent statistic as the stored record holds it: 0 when missing, -1 when unreadable.
float StoredStat(platform::SettingsStore& store, const std::string& name);

} // namespace play
