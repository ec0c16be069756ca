/*
 * Shows a number on a label and counts it from a start to a target in timed ticks. SetTargetValue
 * records both ends and, with auto-tally on, calls StartTally, which plans the ticks and their
 * pace; WaitForTally can start the same count. Step then drives the state: TALLYING runs DoTick
 * until the planned ticks are used up, FinalUpdate shows the target and enters END_DELAY, and
 * CallStored returns to NONE and runs the callback.
 */
#include "core/text/UITallyText.h"

#include "core/sound/Sound.h"
#include "core/toolkit/AnimationUtils.h"
#include "core/toolkit/ExtensionsFloat.h"
#include "core/toolkit/ExtensionsInt.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/routine/RoutineWaits.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NumberFormat.h"

#include <algorithm>
#include <cstdlib>

namespace LGF {

namespace {

const UITallyProps& BuiltInProps()
{
    static const UITallyProps props;
    return props;
}

} // namespace

void UITallyText::Register(platform::ComponentRegistry& registry)
{
    registry.Register<UITallyText>("LGF.UITallyText")
        .Field("m_icon", &UITallyText::m_icon)
        .Field("m_dontScaleIcon", &UITallyText::m_dontScaleIcon)
        .Field("m_dontScaleText", &UITallyText::m_dontScaleText)
        .Field("m_text", &UITallyText::m_text)
        .Field("m_prefix", &UITallyText::m_prefix)
        .Field("m_backing", &UITallyText::m_backing)
        .Field("m_backingColorHighlight", &UITallyText::m_backingColorHighlight)
        .Field("m_autoTally", &UITallyText::m_autoTally)
        .Field("m_autoTallyMinimumForEffects", &UITallyText::m_autoTallyMinimumForEffects);
}

void UITallyText::SetLabel(platform::Label* label) { m_text.Reset(label); }

void UITallyText::SetBacking(platform::Image* backing, platform::Color highlight)
{
    m_backing.Reset(backing);
    m_backingColorHighlight = highlight;
}

void UITallyText::SetAutoTally(bool autoTally, int minimumForEffects)
{
    m_autoTally = autoTally;
    m_autoTallyMinimumForEffects = minimumForEffects;
}

const UITallyProps& UITallyText::Props() const
{
    if (m_tallyProps) return *m_tallyProps;
    return m_defaultProps ? *m_defaultProps : BuiltInProps();
}

void UITallyText::UpdateText(int value)
{
    if (value < 0) value = 0;
    if (value == m_currentValue) return;
    const int decimals = m_format ? m_format->decimalDigits : 2;
    const std::string language = m_format ? m_format->language : "en";
    if (platform::Label* label = m_text.Get())
        label->SetText(m_prefix + platform::NumberFormat::Format(static_cast<double>(value), decimals, language));
    m_currentValue = value;
}

void UITallyText::SetTargetValue(int targetValue, std::optional<int> startValue, Callback onComplete, bool ignoreTimeScale)
{
    int start = 0;
    if (targetValue == m_targetValue) {
        // Repeating the target alone, or with the same start, leaves a running count undisturbed
        // and does not keep the new callback.
        if (!startValue || *startValue == m_startValue) return;
        start = *startValue;
    } else {
        // Without a given start the count goes on from the number now shown, even in the middle of
        // another count.
        start = startValue ? *startValue : m_currentValue;
    }
    m_state = State::NONE;
    m_ignoreTimeScale = ignoreTimeScale;
    m_targetValue = targetValue;
    m_startValue = start;
    UpdateText(start);
    if (!m_autoTally || start == targetValue) return;
    // A small change skips the ticks and calls back at once: with a minimum of 5, going from 10 to
    // 13 jumps straight to 13.
    if (std::abs(targetValue - start) < m_autoTallyMinimumForEffects) {
        FinalUpdate();
        if (onComplete) onComplete();
        return;
    }
    StartTally(std::move(onComplete));
}

void UITallyText::StartTally(Callback onComplete)
{
    const UITallyProps& props = Props();
    if (m_backing) FlashBacking(0.0f, 1.0f, 0.2f, false);
    m_tickCount = 0;
    m_tallyTimer = 0.0f;
    UpdateText(m_startValue);
    m_tickTime = props.m_firstTickDelay;
    const bool up = m_startValue < m_targetValue;
    m_tickDirection = up ? 1 : -1;
    // One tick per unit until the limit: with the default settings 0 to 12 takes 12 ticks and 0 to
    // 100 takes 30.
    m_ticksTotal = std::min(std::abs(m_targetValue - m_startValue), up ? props.m_maxTicksUp : props.m_maxTicksDown);
    m_ticksUpRamp = props.m_ticksEaseFromSource;
    m_ticksDownRamp = m_ticksTotal - props.m_ticksEaseToTarget;
    // With 6 ticks, 4 to ease from the source and 8 to ease to the target, the bounds are 4 and
    // -2, and both become 1.
    if (m_ticksDownRamp < m_ticksUpRamp) {
        // Too few ticks for both ramps: they meet half-way.
        m_ticksUpRamp += (m_ticksDownRamp - m_ticksUpRamp) / 2;
        m_ticksDownRamp = m_ticksUpRamp;
    }
    OnComplete = std::move(onComplete);
    m_state = State::TALLYING;
}

float UITallyText::GetProgress() const
{
    if (m_currentValue == m_startValue) return 0.0f;
    if (m_currentValue == m_targetValue) return 1.0f;
    // The signs cancel when counting down: from 20 to 10, showing 15 gives -5 / -10 = 0.5.
    return static_cast<float>(m_currentValue - m_startValue) / static_cast<float>(m_targetValue - m_startValue);
}

void UITallyText::Update()
{
    const platform::Time& time = GetEngine().GetTime();
    Step(m_ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime());
}

void UITallyText::Step(float deltaTime)
{
    if (m_state == State::END_DELAY) {
        m_tallyTimer += deltaTime;
        if (m_tallyTimer >= Props().m_endingDelay) CallStored();
        return;
    }
    if (m_state != State::TALLYING) return;
    if (m_tickCount < m_ticksTotal) {
        m_tallyTimer += deltaTime;
        // At most one tick runs per step and surplus time is dropped, so a long frame delays the
        // count instead of skipping ticks.
        if (m_tallyTimer >= m_tickTime) {
            m_tallyTimer = 0.0f;
            DoTick();
        }
    }
    // Tested after the tick, so the last one finishes in the same step; a plan with no ticks comes
    // straight here.
    if (m_tickCount >= m_ticksTotal) FinalUpdate();
}

void UITallyText::DoTick()
{
    const UITallyProps& props = Props();
    const int k = m_tickCount;
    const int dir = m_tickDirection;
    int value = 0;
    if (k < m_ticksUpRamp) {
        m_tickTime = ExtensionsInt::Map(k, 0, props.m_ticksEaseFromSource, props.m_tickTimeMax, props.m_tickTimeMin,
                                        AnimationUtils::ToTweenFunc(EaseType::easeOutCirc));
        value = m_startValue + k * dir;
    } else if (k < m_ticksDownRamp) {
        m_tickTime = props.m_tickTimeMin;
        // Shortened ramps have equal bounds and never reach this branch, so the full ease lengths
        // apply. With the defaults, 0 to 100 in 30 ticks maps k from the range 0 to 22 into 0 to
        // 92.
        value = static_cast<int>(ExtensionsInt::Map(k, m_ticksUpRamp, m_ticksDownRamp,
                                                    static_cast<float>(m_startValue + dir * props.m_ticksEaseFromSource),
                                                    static_cast<float>(m_targetValue - dir * props.m_ticksEaseToTarget)));
    } else {
        // The range ends at m_ticksTotal - 2 because that tick sets the wait before the last one.
        m_tickTime = ExtensionsInt::Map(k, m_ticksTotal - props.m_ticksEaseToTarget, m_ticksTotal - 2, props.m_tickTimeMin,
                                        props.m_tickTimeMax, AnimationUtils::ToTweenFunc(EaseType::easeInCirc));
        // One unit per tick, ending on the target: going up to 100 in 30 ticks, k = 22 gives 93
        // and k = 29 gives 100.
        value = m_targetValue - dir * (std::abs(m_ticksTotal - k) - 1);
    }
    ++m_tickCount;
    UpdateText(value);
    if (m_tickCount < m_ticksTotal) {
        const float progress = static_cast<float>(m_tickCount) / static_cast<float>(m_ticksTotal);
        PlaySound(props.m_soundTick, props.m_soundVolume.GetOutput(progress));
    } else {
        PlaySound(props.m_soundComplete, 1.0f);
    }
}

void UITallyText::FinalUpdate()
{
    UpdateText(m_targetValue);
    if (platform::SceneObject* icon = m_icon.Get(); icon && !m_dontScaleIcon) PopScale(*icon, m_iconScaleBase);
    if (platform::Label* label = m_text.Get(); label && !m_dontScaleText) PopScale(label->GetSceneObject(), m_scaleBase);
    m_tallyTimer = 0.0f;
    m_state = State::END_DELAY;
    // With both ends equal, WaitForTally finds nothing to start.
    m_startValue = m_targetValue;
    if (m_backing) FlashBacking(1.0f, 0.0f, 0.5f, m_ignoreTimeScale);
}

void UITallyText::PopScale(platform::SceneObject& object, platform::Vector3 rest)
{
    // Starts from the given rest scale, not the current one, so overlapping pops do not add up.
    object.GetTransform().SetLocalScale(rest * 1.2f);
    GetEngine()
        .Tweens()
        .Scale(object, rest, 0.3f)
        .SetEase(static_cast<int>(EaseType::easeInCubic))
        .SetIgnoreTimeScale(m_ignoreTimeScale);
}

void UITallyText::FlashBacking(float from, float to, float time, bool realTime)
{
    platform::Image* backing = m_backing.Get();
    platform::TweenEngine& tweens = GetEngine().Tweens();
    // An earlier flash would otherwise go on writing its own colour against this one.
    tweens.Cancel(backing->GetSceneObject());
    platform::Ref<platform::Image> target(backing);
    const platform::Color rest = m_originalBackingColor;
    const platform::Color highlight = m_backingColorHighlight;
    tweens.Value(&backing->GetSceneObject(), from, to, time, [target, rest, highlight](float v) {
            if (platform::Image* image = target.Get()) image->SetColor(platform::Color::Lerp(rest, highlight, v));
        })
        .SetIgnoreTimeScale(realTime);
}

void UITallyText::PlaySound(const std::string& event, float volume)
{
    Sound::Play(event, volume, 1.0f);
}

void UITallyText::CallStored()
{
    // The state goes first so a callback may start the next count.
    m_state = State::NONE;
    if (OnComplete) {
        // A copy, because the callback may store a new OnComplete while it runs.
        Callback call = OnComplete;
        call();
    }
}

void UITallyText::SkipToCompletion()
{
    if (m_tickCount < m_ticksTotal) CallStored();
}

void UITallyText::OnDisable()
{
    if (m_state == State::TALLYING && m_tickCount < m_ticksTotal) CallStored();
}

platform::Routine UITallyText::WaitForTally()
{
    // Runs the count from its start without a callback; the wait below includes the ending delay.
    if (m_startValue != m_targetValue) StartTally(nullptr);
    co_await platform::While{[this] { return m_state != State::NONE; }};
}

} // namespace LGF
