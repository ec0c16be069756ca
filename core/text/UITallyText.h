#pragma once

#include "core/text/UITallyProps.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {
class ComponentRegistry;
class Image;
class Label;
} // namespace platform

namespace LGF {

// A whole number that counts toward a new value tick by tick: slowly at first, fast in the
// middle, slowly again at the end, with tick and completion sounds, a scale pop and a flash
// of its backing. Main thread only.
class UITallyText : public platform::Component {
public:
    enum class State : int { NONE = 0, TALLYING = 1, END_DELAY = 2 };
    using Callback = std::function<void()>;

    // How the number is written: the standard "N" format with this many decimals, in the
    // separators of a language.
    struct Format {
        int decimalDigits = 2;
        std::string language = "en";
    };

    static constexpr float m_powerCurve = 0.5f;
    static constexpr float PRE_TALLY_DELAY = 0.5f;

    // "LGF.UITallyText" with its editor fields.
    static void Register(platform::ComponentRegistry& registry);

    void SetTargetValue(int targetValue, std::optional<int> startValue = std::nullopt, Callback onComplete = nullptr,
                        bool ignoreTimeScale = false);
    void SetTargetValueImmediate(int targetValue) { SetTargetValue(targetValue, targetValue); }
    void StartTally(Callback onComplete);
    bool IsTallying() const { return m_state == State::TALLYING; }
    bool NeedsToTally() const { return m_startValue != m_targetValue; }
    int GetCurrentValue() const { return m_currentValue; }
    float GetProgress() const;
    State GetState() const { return m_state; }
    void Init(Format format) { m_format = std::move(format); }
    void SetTallyProps(const UITallyProps* tallyProps) { m_tallyProps = tallyProps; }
    void SkipToCompletion();
    platform::Routine WaitForTally();

    // One frame's step with that frame's time (real or game time, as the tally asked).
    void Step(float deltaTime);

    // Editor wiring that templates cannot express.
    void SetDefaultProps(const UITallyProps* props) { m_defaultProps = props; }
    void SetLabel(platform::Label* label);
    void SetIcon(platform::SceneObject* icon) { m_icon.Reset(icon); }
    void SetBacking(platform::Image* backing, platform::Color highlight);
    void SetAutoTally(bool autoTally, int minimumForEffects);
    void SetPrefix(std::string prefix) { m_prefix = std::move(prefix); }

    void Update() override;
    void OnDisable() override;

private:
    const UITallyProps& Props() const;
    void UpdateText(int value);
    void DoTick();
    void FinalUpdate();
    void PopScale(platform::SceneObject& object, platform::Vector3 rest);
    void FlashBacking(float from, float to, float time, bool realTime);
    void PlaySound(const std::string& event, float volume);
    void CallStored();

    platform::Ref<platform::SceneObject> m_icon;
    bool m_dontScaleIcon = false;
    bool m_dontScaleText = false;
    platform::Ref<platform::Label> m_text;
    std::string m_prefix;
    platform::Ref<platform::Image> m_backing;
    platform::Color m_backingColorHighlight = platform::Color::White();
    bool m_autoTally = true;
    int m_autoTallyMinimumForEffects = 0;
    const UITallyProps* m_defaultProps = nullptr;
    int m_startValue = 0;
    int m_currentValue = -1;
    int m_targetValue = -1;
    float m_tallyTimer = 1.0f;
    platform::Vector3 m_iconScaleBase = platform::Vector3::One();
    platform::Vector3 m_scaleBase = platform::Vector3::One();
    bool m_ignoreTimeScale = false;
    platform::Color m_originalBackingColor{0.0f, 0.0f, 0.0f, 0.0f};
    Callback OnComplete;
    State m_state = State::NONE;
    std::optional<Format> m_format;
    const UITallyProps* m_tallyProps = nullptr;
    int m_tickCount = 0;
    int m_ticksTotal = 0;
    float m_tickTime = 0.0f;
    int m_ticksDownRamp = 0; // first tick of the slow-down
    int m_ticksUpRamp = 0;   // end of the speed-up
    int m_tickDirection = 1;
};

} // namespace LGF
