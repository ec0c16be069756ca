#pragma once

#include "platform/random/Random.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace LGF::ProcGen {

// What a selection tree can hold: a polymorphic object with a name (its text form).
template <typename Object>
concept NamedObject = std::is_polymorphic_v<Object> && requires(const Object& object) {
    { object.Name() } -> std::convertible_to<std::string>;
};

// A tree of weighted choices, set up as a flat list in which each entry names its parent.
// A pick drops the chosen entry's chance, which grows back by a share of its maximum on later
// picks; entries can sit out availability updates, be masked by hand or by a function.
// Every node, groups included, needs an item to be available. Main thread only: draws come
// from the shared generator.
template <NamedObject Object>
class LarkSelector {
public:
    using ObjectPtr = std::shared_ptr<Object>;
    using MaskingFunction = std::function<bool(const ObjectPtr&)>;

    struct SelectionParams {
        float m_maxChance = 1.0f;
        float m_regrowth = 1.0f;
        std::int32_t m_nonSelectTicks = 0;
        ObjectPtr m_item;
        std::int32_t m_parentIndex = -1; // -1: top level
        std::string m_label;
    };

    class SelectionGroup;

    class Selection {
    public:
        explicit Selection(SelectionParams params)
            : m_params(std::move(params))
        {
        }

        float ChanceModifier() const { return m_chanceModifier; }
        void SetChanceModifier(float modifier) { m_chanceModifier = modifier; }
        const ObjectPtr& Item() const { return m_params.m_item; }
        float CurrentChance() const { return m_currentChance * m_chanceModifier; }
        const std::string& Label() const { return m_params.m_label; }
        const SelectionParams& Params() const { return m_params; }
        bool IsDynamicMasked() const { return m_dynamicMasked; }

        virtual ~Selection() = default;
        virtual std::string ToString() const
        {
            if (HasSubSelections()) return m_params.m_label;
            if (m_params.m_item) return std::string(m_params.m_item->Name());
            return "Unknown Object";
        }

        // Gives this selection a sub-group with that many places, or none for 0.
        SelectionGroup* Init(std::int32_t numSelections)
        {
            m_subSelections.reset();
            if (numSelections > 0) {
                m_subSelections = std::make_unique<SelectionGroup>();
                m_subSelections->Init(numSelections);
            }
            return m_subSelections.get();
        }

        void InitSession()
        {
            m_dynamicMasked = false;
            m_runtimeNonSelectTicks = 0;
            m_currentChance = m_params.m_maxChance;
            m_chanceModifier = 1.0f;
            if (m_subSelections) m_subSelections->InitSession();
        }

        // The stored answer of the last availability update; a node without an item is
        // never available, here as there.
        bool IsAvailable() const
        {
            return m_params.m_item && !m_dynamicMasked && m_runtimeNonSelectTicks < 0 &&
                   (!m_subSelections || m_subSelections->GetNumAvailableSelections() > 0);
        }

        bool UpdateAvailability(const MaskingFunction& maskingFunction)
        {
            --m_runtimeNonSelectTicks;
            if (m_runtimeNonSelectTicks >= 0) return false;
            if (!m_params.m_item) return false;
            if (maskingFunction) {
                if (m_manualMasked) {
                    m_dynamicMasked = true;
                    return false;
                }
                m_dynamicMasked = maskingFunction(m_params.m_item);
                if (m_dynamicMasked) return false;
            }
            return !m_subSelections || m_subSelections->UpdateAvailability(maskingFunction) > 0;
        }

        void UpdateGrowth()
        {
            m_currentChance =
                std::min(m_currentChance + m_params.m_maxChance * m_params.m_regrowth, m_params.m_maxChance);
        }

        void OnSelected()
        {
            m_runtimeNonSelectTicks = m_params.m_nonSelectTicks;
            m_currentChance = 0.0f;
            UpdateGrowth();
        }

        // The content of this node: a pick from its sub-group, or its own item.
        ObjectPtr Select() { return m_subSelections ? m_subSelections->SelectObject() : m_params.m_item; }

        void SetManualMasked(bool masked) { m_manualMasked = masked; }

        std::int32_t GetNumSelectionsTopLevel() const { return m_subSelections ? m_subSelections->GetNumSelections() : 1; }
        Selection* GetSubSelection(std::int32_t index) const
        {
            return m_subSelections ? m_subSelections->GetSelection(index) : nullptr;
        }
        bool HasSubSelections() const { return m_subSelections != nullptr; }

        Selection& AddSelection(SelectionParams params)
        {
            if (!m_subSelections) m_subSelections = std::make_unique<SelectionGroup>();
            return m_subSelections->AddSelection(std::move(params));
        }

    private:
        SelectionParams m_params;
        std::unique_ptr<SelectionGroup> m_subSelections;
        float m_chanceModifier = 1.0f;
        bool m_manualMasked = false;
        bool m_dynamicMasked = false;
        std::int32_t m_runtimeNonSelectTicks = 0;
        float m_currentChance = 0.0f;
    };

    class SelectionGroup {
    public:
        void Init(std::int32_t numSelections)
        {
            m_selections.clear();
            m_selectionsOriginalOrder.clear();
            m_selections.reserve(static_cast<std::size_t>(std::max(numSelections, 0)));
            m_selectionsOriginalOrder.reserve(m_selections.capacity());
            m_totalChance = 0.0f;
            m_availableSelections = 0;
        }

        void InitSession()
        {
            for (auto& selection : m_selectionsOriginalOrder) selection->InitSession();
            UpdateGrowth();
        }

        // Moves the available selections to the front, in the order met; returns their count.
        std::int32_t UpdateAvailability(const MaskingFunction& maskingFunction)
        {
            m_totalChance = 0.0f;
            m_availableSelections = 0;
            for (std::size_t i = 0; i < m_selections.size(); ++i) {
                Selection* selection = m_selections[i];
                if (!selection->UpdateAvailability(maskingFunction)) continue;
                m_totalChance += selection->CurrentChance();
                std::swap(m_selections[i], m_selections[static_cast<std::size_t>(m_availableSelections)]);
                ++m_availableSelections;
            }
            return m_availableSelections;
        }

        void UpdateGrowth()
        {
            for (std::int32_t i = 0; i < m_availableSelections; ++i) m_selections[static_cast<std::size_t>(i)]->UpdateGrowth();
        }

        // Picks among the available selections; the pick moves behind them until the next
        // availability update. Returns its position, or -1 when nothing was picked.
        std::int32_t SelectIndex()
        {
            const float r = platform::Random::Range(0.0f, m_totalChance);
            float sum = 0.0f;
            for (std::int32_t i = 0; i < m_availableSelections; ++i) {
                Selection* selection = m_selections[static_cast<std::size_t>(i)];
                sum += selection->CurrentChance();
                if (r > sum) continue;
                selection->OnSelected();
                const std::int32_t last = m_availableSelections - 1;
                std::swap(m_selections[static_cast<std::size_t>(i)], m_selections[static_cast<std::size_t>(last)]);
                --m_availableSelections;
                UpdateGrowth();
                return last;
            }
            UpdateGrowth();
            return -1;
        }

        ObjectPtr SelectObject()
        {
            Selection* selection = SelectTopLevel();
            return selection ? selection->Select() : nullptr;
        }

        Selection* SelectTopLevel()
        {
            if (m_selections.empty()) return nullptr;
            return m_selections[static_cast<std::size_t>(std::max(SelectIndex(), 0))];
        }

        std::int32_t SelectIndexTopLevel() { return SelectIndex(); }

        std::int32_t GetNumAvailableSelections() const { return m_availableSelections; }
        std::int32_t GetNumSelections() const { return static_cast<std::int32_t>(m_selections.size()); }
        std::int32_t GetNumSelectionsTopLevel() const
        {
            std::int32_t count = 0;
            for (const auto& selection : m_selectionsOriginalOrder) count += selection->GetNumSelectionsTopLevel();
            return count;
        }

        Selection& AddSelection(SelectionParams params)
        {
            m_selectionsOriginalOrder.push_back(std::make_unique<Selection>(std::move(params)));
            m_selections.push_back(m_selectionsOriginalOrder.back().get());
            return *m_selectionsOriginalOrder.back();
        }

        // By current position: available selections first, the latest pick behind them.
        Selection* GetSelection(std::int32_t index) const
        {
            if (index < 0 || static_cast<std::size_t>(index) >= m_selections.size()) return nullptr;
            return m_selections[static_cast<std::size_t>(index)];
        }

        // The first selection in insertion order with that label.
        Selection* GetSelection(const std::string& label) const
        {
            for (const auto& selection : m_selectionsOriginalOrder)
                if (selection->Label() == label) return selection.get();
            return nullptr;
        }

    private:
        std::vector<Selection*> m_selections;                           // available ones at the front
        std::vector<std::unique_ptr<Selection>> m_selectionsOriginalOrder; // owns, in insertion order
        float m_totalChance = 0.0f;
        std::int32_t m_availableSelections = 0;
    };

    // Builds the tree from the flat list.
    void Init()
    {
        m_root = SelectionGroup();
        m_root.Init(CountChildren(-1));
        AddChildren(-1, m_root);
    }

    void InitSession() { m_root.InitSession(); }

    void AddSelection(SelectionParams params) { m_selectionParams.push_back(std::move(params)); }
    void SetMaskingFunction(MaskingFunction maskingFunction) { m_maskingFunction = std::move(maskingFunction); }

    ObjectPtr SelectObject()
    {
        m_root.UpdateAvailability(m_maskingFunction);
        return m_root.SelectObject();
    }

    template <typename T>
    std::shared_ptr<T> Select()
    {
        return std::dynamic_pointer_cast<T>(SelectObject());
    }

    Selection* SelectTopLevel() { return m_root.SelectTopLevel(); }
    std::int32_t SelectIndexTopLevel() { return m_root.SelectIndexTopLevel(); }

    std::int32_t GetNumValidSelections() const { return m_root.GetNumAvailableSelections(); }
    std::int32_t GetNumSelectionsTopLevel() const { return m_root.GetNumSelectionsTopLevel(); }
    std::int32_t GetNumSelectionsFlat() const { return static_cast<std::int32_t>(m_selectionParams.size()); }
    const SelectionParams& GetSelectionFlat(std::int32_t index) const { return m_selectionParams.at(static_cast<std::size_t>(index)); }
    Selection* GetSelectionTopLevel(std::int32_t index) const { return m_root.GetSelection(index); }
    Selection* GetSelectionTopLevel(const std::string& label) const { return m_root.GetSelection(label); }

private:
    std::int32_t CountChildren(std::int32_t parentIndex) const
    {
        return static_cast<std::int32_t>(std::count_if(m_selectionParams.begin(), m_selectionParams.end(),
            [parentIndex](const SelectionParams& params) { return params.m_parentIndex == parentIndex; }));
    }

    // Each entry has one parent, so every entry is placed at most once and the walk ends
    // even when the list names parents in a loop (such entries are never reached).
    void AddChildren(std::int32_t parentIndex, SelectionGroup& group)
    {
        for (std::size_t i = 0; i < m_selectionParams.size(); ++i) {
            if (m_selectionParams[i].m_parentIndex != parentIndex) continue;
            const auto index = static_cast<std::int32_t>(i);
            Selection& selection = group.AddSelection(m_selectionParams[i]);
            if (SelectionGroup* subGroup = selection.Init(CountChildren(index))) AddChildren(index, *subGroup);
        }
    }

    std::vector<SelectionParams> m_selectionParams;
    MaskingFunction m_maskingFunction;
    SelectionGroup m_root;
};

} // namespace LGF::ProcGen
