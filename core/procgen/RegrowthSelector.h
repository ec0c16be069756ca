/*
 * Picks items at random in proportion to weights that collapse after a pick and recover over time.
 * Update advances every item's wait and regrowth and sums the chances of the selectable ones;
 * Select draws a number up to that sum and walks the list until the running sum reaches it. The
 * chosen item then resets itself and starts waiting. The sum is a snapshot, so masks, resets or
 * additions made afterwards do not show in it until the next Update.
 */
#pragma once

#include "core/procgen/RegrowthSelectionParams.h"
#include "platform/random/Random.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace LGF::ProcGen {

// A flat list of weighted items. A picked item's chance drops to zero and grows back on later
// updates; items can sit out updates after a pick and can be masked. Call Update() before
// each Select(). Main thread only (it draws from the shared generator unless given a source).
template <typename T>
class RegrowthSelector {
public:
    // One item with its settings and its recovery state. Masking and waiting are independent:
    // either one alone keeps the item out of a draw.
    class Selection {
    public:
        Selection(T item, const RegrowthSelectionParams& params)
            : m_params(params)
            , m_item(std::move(item))
        {
            Init();
        }

        const T& Item() const { return m_item; }
        float CurrentChance() const { return m_currentChance; }
        bool IsMasked() const { return m_masked; }
        // Zero ticks still counts as waiting, so a new or freshly reset item becomes selectable
        // only after its first Update.
        bool IsSelectable() const { return !m_masked && m_nonSelectionTicks < 0; }

        void ClearRegrowth() { m_currentChance = 0.0f; }
        void RegrowFull() { m_currentChance = m_params.m_maxChance; }
        // Replaces the settings only; the current chance and any running wait stay until the next
        // regrowth, pick or Init.
        void InitParams(const RegrowthSelectionParams& params) { m_params = params; }

        void Init()
        {
            m_masked = false;
            m_nonSelectionTicks = 0;
            m_currentChance = m_params.m_maxChance;
        }

        void Update()
        {
            // With m_nonSelectTicks = 2, the updates after a pick take the counter to 1, 0 and -1,
            // and the item is selectable again at -1.
            if (m_nonSelectionTicks >= 0) {
                --m_nonSelectionTicks;
                // Holds the chance at its present value while waiting. Regrowth resumes on the
                // update that reaches 0, one before the item can be picked.
                if (m_nonSelectionTicks > 0) return;
            }
            Regrow();
        }

        void Selected()
        {
            m_currentChance = 0.0f;
            m_nonSelectionTicks = m_params.m_nonSelectTicks;
        }

        void SetMasked(bool masked) { m_masked = masked; }

    private:
        void Regrow()
        {
            // The cap stops idle items from gaining weight without limit: at maximum 2 and
            // regrowth 0.25, 1.75 becomes 2, not 2.25.
            m_currentChance =
                std::min(m_currentChance + m_params.m_maxChance * m_params.m_regrowth, m_params.m_maxChance);
        }

        RegrowthSelectionParams m_params;
        float m_currentChance = 0.0f;
        T m_item;
        bool m_masked = false;
        // Negative means free to be picked; zero or more means still waiting.
        std::int32_t m_nonSelectionTicks = 0;
    };

    RegrowthSelector() = default;
    explicit RegrowthSelector(std::size_t capacity) { m_selections.reserve(capacity); }

    // A caller-owned source to draw from instead of the shared generator; it must outlive
    // this selector or be replaced. nullptr goes back to the shared generator.
    void SetGenny(std::mt19937* genny) { m_randomGenny = genny; }

    void AddSelection(T item, const RegrowthSelectionParams& params) { m_selections.emplace_back(std::move(item), params); }

    // Resets every item to full chance, unmasked, but leaves the totals alone, so an Update is
    // needed before the next pick.
    void Init()
    {
        for (auto& selection : m_selections) selection.Init();
    }

    void Update()
    {
        // Rebuilt from zero each time because chances, waits and masks may all have changed since
        // the last call.
        m_totalChance = 0.0f;
        m_validSelections = 0;
        for (auto& selection : m_selections) {
            selection.Update();
            if (!selection.IsSelectable()) continue;
            ++m_validSelections;
            m_totalChance += selection.CurrentChance();
        }
    }

    // Index of the picked selection; 0 when nothing can be picked.
    std::int32_t Select()
    {
        // For chances 1, 2 and 3 the total is 6; a draw of 2.5 passes the first sum, 1, and stops
        // at the second, 3, so index 1 is picked.
        const float r = DrawUpTo(m_totalChance);
        float sum = 0.0f;
        for (std::size_t i = 0; i < m_selections.size(); ++i) {
            auto& selection = m_selections[i];
            // Must be the same test that Update uses, so the walk adds up the same chances as the
            // total.
            if (!selection.IsSelectable()) continue;
            sum += selection.CurrentChance();
            if (r <= sum) {
                selection.Selected();
                return static_cast<std::int32_t>(i);
            }
        }
        return 0;
    }

    std::optional<T> SelectObject()
    {
        // An empty list has to be caught here, because Select would return 0 and there is no
        // element 0 to read.
        if (m_selections.empty()) return std::nullopt;
        return m_selections[static_cast<std::size_t>(Select())].Item();
    }

    std::optional<T> SelectObjectAndMask()
    {
        if (m_selections.empty()) return std::nullopt;
        auto& selection = m_selections[static_cast<std::size_t>(Select())];
        // The mask outlasts the wait and regrowth; it stays until ClearMasks, SetMaskedByIndex,
        // SetMasked or Init lifts it.
        selection.SetMasked(true);
        return selection.Item();
    }

    std::optional<T> GetObject(std::int32_t index) const
    {
        if (!InRange(index)) return std::nullopt;
        return m_selections[static_cast<std::size_t>(index)].Item();
    }

    void SetMaskedByIndex(std::int32_t index, bool masked)
    {
        if (InRange(index)) m_selections[static_cast<std::size_t>(index)].SetMasked(masked);
    }

    void ClearMasks()
    {
        for (auto& selection : m_selections) selection.SetMasked(false);
    }

    // Counted at the last Update, so a later pick or mask is not reflected.
    std::int32_t GetNumValidSelections() const { return m_validSelections; }
    std::int32_t GetNumSelections() const { return static_cast<std::int32_t>(m_selections.size()); }
    // An index out of range throws std::out_of_range, negative ones included, as they convert to
    // huge sizes. Adding items can reallocate the list and invalidate the reference.
    Selection& GetSelection(std::int32_t index) { return m_selections.at(static_cast<std::size_t>(index)); }
    float TotalChance() const { return m_totalChance; }

    // Drops the items and totals but keeps the random source set by SetGenny.
    void Clear()
    {
        m_selections.clear();
        m_totalChance = 0.0f;
        m_validSelections = 0;
    }

private:
    bool InRange(std::int32_t index) const
    {
        return index >= 0 && static_cast<std::size_t>(index) < m_selections.size();
    }

    float DrawUpTo(float total)
    {
        if (m_randomGenny == nullptr) return platform::Random::Range(0.0f, total);
        // Top 24 bits: exactly representable and strictly below 1.
        const float unit = static_cast<float>((*m_randomGenny)() >> 8) * (1.0f / 16777216.0f);
        return unit * total;
    }

    std::vector<Selection> m_selections;
    float m_totalChance = 0.0f;
    std::int32_t m_validSelections = 0;
    std::mt19937* m_randomGenny = nullptr;
};

} // namespace LGF::ProcGen
