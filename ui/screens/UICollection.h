#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "ui/root/UIScreen.h"

#include <memory>
#include <string>
#include <vector>

namespace LGF::ProcGen {
class RandomState;
}
namespace platform {
class Label;
class RectTransform;
class ScrollRect;
class SceneObject;
} // namespace platform

class CatalogItemDefinition;
class Player;
class UICollectionDot;

// The heads of one set standing on pillars in the world, a small landscape the player
// scrolls sideways. The pillars are pooled level pillars, recycled from one end to the other
// as the view moves; the layout comes from a stream of a fixed seed, so a set always looks
// the same. Set dots and two arrows switch sets; tapping a head raises it and shows its card.
class UICollection : public UIScreen {
public:
    // One head of the shown set: where it stands and how it leans.
    struct PillarInfo {
        const CatalogItemDefinition* item = nullptr;
        // x along the row, y the pillar height, z the row depth.
        platform::Vector3 position{};
        float pillarRotation = 0.0f;
        float characterRotation = 0.0f;
        int row = 0;
    };
    class CharacterPillar;

    enum class Layout { FLAT = 0, STAGGERED = 1, THREE_ROWS = 2 };

    static constexpr int NUM_PILLARS = 18;
    static constexpr float FRONT_ROW = 2.2f;
    static constexpr float MIDDLE_ROW = 4.0f;
    static constexpr float BACK_ROW = 5.8f;
    static constexpr float STAGGERED_GAP = 3.0f;
    static constexpr float FLAT_GAP = 4.0f;
    static constexpr float BUFFER = 4.0f;
    static constexpr float MAX_TAP_SECONDS = 0.5f;
    static constexpr float MAX_TAP_DISTANCE = 75.0f;
    static constexpr bool ALLOW_ALL_HEADS = false;
    static constexpr float TAP_RAY_LENGTH = 40.0f;
    static constexpr float SCROLL_RESET_DISTANCE = 100.0f;
    static constexpr float CONTENT_MARGIN = 100.0f;
    static constexpr float GROW_SCALE = 2.0f;
    static constexpr float GROW_RISE = 0.7f;
    static constexpr float GROW_TIME = 0.4f;
    static constexpr float DOT_WIDENING = 20.0f;
    static constexpr const char* HOLDER_NAME = "collection";
    static constexpr const char* SCREEN_NAME = "collection";

    static void Register(platform::ComponentRegistry& registry);

    UICollection();
    ~UICollection() override;

    void Init() override;
    void Show() override;
    void Hide() override;
    void InitDots();
    void SetupSet();
    // Lays out these heads, in this order, under this set name (the current set's, or a
    // fixture's).
    void LayOutHeads(const std::vector<const CatalogItemDefinition*>& heads, const std::string& setName);
    float GetOffset() const;
    // Ascending card numbers.
    static int SortByCardOrder(const CatalogItemDefinition& a, const CatalogItemDefinition& b);

    // The layout of a set of `count` heads and its total width, drawn from `stream` in the
    // order the set is laid out (height, tilt, lean per head).
    static Layout LayoutFor(int count);
    static std::vector<PillarInfo> LayoutSet(int count, LGF::ProcGen::RandomState& stream, float& totalWidth);

    void OnPointerDownScroller(platform::Vector2 screen);
    void OnPointerUpScroller(platform::Vector2 screen);
    void OnScroll();
    void OnTapLeft();
    void OnTapRight();
    void OnTapBack();

    void Update() override;
    void OnDestroy() override;

    platform::ScrollRect* Scroller() const { return m_scroller.Get(); }
    platform::RectTransform* ContentHolder() const { return m_contentHolder.Get(); }
    int CurrentSet() const { return m_currentSet; }
    int LeftmostVisible() const { return m_leftmostVisible; }
    const std::vector<PillarInfo>& Infos() const { return m_pillerInfo; }
    const std::vector<std::unique_ptr<CharacterPillar>>& Pillars() const { return m_pillars; }
    const std::vector<platform::Ref<UICollectionDot>>& Dots() const { return m_dots; }
    platform::SceneObject* Holder() const { return m_holder.Get(); }
    const CharacterPillar* SelectedChar() const { return m_selectedChar; }

private:
    void MakePillars();
    void MakeDots();
    std::vector<const CatalogItemDefinition*> HeadsOfCurrentSet(std::string& setName) const;
    void ColourDots();
    void RecyclePillars();
    bool RecycleRight(float cameraX);
    void RecycleLeft(float cameraX);
    void Tap();
    CharacterPillar* PillarOf(const Player& character) const;
    void Select(CharacterPillar& pillar);
    void Grow(CharacterPillar& pillar);
    void ShrinkSelected();
    void StepSet(int direction);
    void HideCard();
    float ContentX() const;

    platform::Ref<platform::ScrollRect> m_scroller;
    platform::Ref<platform::RectTransform> m_contentHolder;
    std::string m_pillarTemplate;
    platform::Ref<platform::Label> m_setName;
    std::string m_dotTemplate;
    platform::Ref<platform::RectTransform> m_dotHolder;
    std::vector<platform::Ref<UICollectionDot>> m_dots;
    std::vector<std::unique_ptr<CharacterPillar>> m_pillars;
    platform::Ref<platform::SceneObject> m_holder;
    std::vector<PillarInfo> m_pillerInfo;
    float m_cameraFactor = -0.0245f;
    int m_leftmostVisible = 0;
    float m_tapTimer = 0.0f;
    platform::Vector2 m_tapDownPos{};
    float m_scrollerTapPos = 0.0f;
    int m_currentSet = 1;
    CharacterPillar* m_selectedChar = nullptr;
};
