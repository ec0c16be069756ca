/*
 * Turns the heads of one set into a row of pillars in the world and keeps a fixed pool of them
 * near the camera while the player scrolls. Heads come from the inventory, are sorted by card
 * number and get a seeded layout in m_pillerInfo, whose first entries fill the pool. From then on
 * pool slot i shows entry m_leftmostVisible + i, and Update slides that window along. A short
 * press casts a ray to find a head, raises it and asks the UI root for its card. Init has to build
 * the pool and the dots before Show can fill them.
 */
#include "ui/screens/UICollection.h"

#include "core/host/GameLGF.h"
#include "core/localisation/Localisation.h"
#include "core/procgen/RandomState.h"
#include "core/toolkit/EaseType.h"
#include "core/toolkit/ExtensionsInt.h"
#include "gameplay/camera/GameCamera.h"
#include "gameplay/character/Player.h"
#include "gameplay/level/ChunkType.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelChunk.h"
#include "gameplay/root/Game.h"
#include "gameplay/root/TagDefines.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/log/Logger.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/video/Camera.h"
#include "progress/inventory/CatalogItemDefinition.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/inventory/InventoryCatalogCustomData.h"
#include "progress/inventory/InventoryItemExtensions.h"
#include "ui/controls/UIButton.h"
#include "ui/root/UI.h"
#include "ui/screens/CharacterPillar.h"
#include "ui/screens/UICollectionDot.h"
#include "ui/screens/UIHeadCard.h"

#include <algorithm>
#include <cmath>

namespace {

// One row of the layout table: which row a head stands in, its depth, the range its pillar
// height is drawn from and the gap to the next head.
struct RowPlace {
    int row;
    float z;
    float heightMin;
    float heightMax;
    float gap;
};

constexpr RowPlace MIDDLE_FLAT{1, 7.6f, 6.3f, 7.3f, UICollection::FLAT_GAP};
constexpr RowPlace MIDDLE{1, 7.6f, 6.3f, 7.3f, UICollection::STAGGERED_GAP};
constexpr RowPlace FRONT{0, 5.8f, 3.0f, 4.0f, UICollection::STAGGERED_GAP};
// The gap of 0 puts a back head and the front head that follows it at the same x, one behind the
// other. Three rows therefore run 0, 3, 3, 6, 9, 9 and so on.
constexpr RowPlace BACK{2, 9.4f, 10.0f, 11.0f, 0.0f};

// Picks the row from the head's index alone, so neighbours alternate in a fixed pattern. Staggered
// sets swap between middle and front, while three rows repeat middle, back, front: index 4 gives
// slot 1, the back row.
RowPlace PlaceOf(UICollection::Layout layout, int index)
{
    switch (layout) {
    case UICollection::Layout::FLAT: return MIDDLE_FLAT;
    case UICollection::Layout::STAGGERED: return index % 2 == 0 ? MIDDLE : FRONT;
    case UICollection::Layout::THREE_ROWS: break;
    }
    const int slot = index % 3;
    return slot == 0 ? MIDDLE : slot == 1 ? BACK : FRONT;
}

// Tint of a dot that can be chosen but is not the current set. Dots that are switched off keep the
// black that UICollectionDot gives them.
constexpr platform::Color DOT_OTHER_SET{0.5f, 0.5f, 0.5f, 1.0f};

// A head without a custom data record counts as number 0, which sorts it ahead of the heads with
// positive numbers.
int CardNumber(const CatalogItemDefinition& item)
{
    const auto* head = InventoryCatalogCustomData::GetCustomData<InventoryCatalogCustomData::Head>(item);
    return head ? head->cardNumber : 0;
}

// One owned head is enough to make a set available. Null catalogue entries are passed over, and a
// missing head list means no set is owned.
bool OwnsHeadOfSet(const InventoryBopple& inventory, const std::string& setId)
{
    const auto* heads = inventory.GetCatalogItemsByClass(InventoryBopple::ITEM_CLASS_HEAD);
    if (!heads) return false;
    return std::any_of(heads->begin(), heads->end(), [&](const CatalogItemDefinition* item) {
        return item && InventoryItemExtensions::GetSetId(*item) == setId && inventory.GetOwnedItemById(item->Id);
    });
}

// A collider of the head that a tap may take: one tagged as the player, or the head's prize
// collider (which only an owned head has switched on).
bool IsHeadCollider(const platform::Collider2D& collider, const Player& character)
{
    const platform::Collider2D* prize = character.PrizeCollider();
    return collider.GetSceneObject().CompareTag(TagDefines::PLAYER) || prize == &collider;
}

} // namespace

void UICollection::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UICollection>("UICollection");
    RegisterScreenFields(builder);
    // The strings are keys of their own, so renaming a member does not rename its key, and data
    // that uses the key must be changed along with it.
    builder.Field("m_scroller", &UICollection::m_scroller)
        .Field("m_contentHolder", &UICollection::m_contentHolder)
        .Field("m_pillarTemplate", &UICollection::m_pillarTemplate)
        .Field("m_setName", &UICollection::m_setName)
        .Field("m_dotTemplate", &UICollection::m_dotTemplate)
        .Field("m_dotHolder", &UICollection::m_dotHolder)
        .Field("m_cameraFactor", &UICollection::m_cameraFactor)
        .Handler("OnPointerDownScroller", &UICollection::OnPointerDownScroller)
        .Handler("OnPointerUpScroller", &UICollection::OnPointerUpScroller)
        .Handler("OnScroll", &UICollection::OnScroll)
        .Handler("OnTapLeft", &UICollection::OnTapLeft)
        .Handler("OnTapRight", &UICollection::OnTapRight)
        .Handler("OnTapBack", &UICollection::OnTapBack);
}

// Both are defined here because the header only declares CharacterPillar, and a unique_ptr needs
// the full type wherever it may have to delete one.
UICollection::UICollection() = default;
UICollection::~UICollection() = default;

void UICollection::Init()
{
    UIScreen::Init();
    GetSceneObject().SetActive(false);
    MakePillars();
    MakeDots();
    const InventoryBopple* inventory = Game::Inventory();
    // Set numbers match dot indices: 0 stands for all heads and k for Sets()[k - 1]. The screen
    // starts on the first real set, or on 0 when there is none.
    m_currentSet = inventory && !inventory->Sets().empty() ? 1 : 0;
}

// Builds the pool once under one holder object, so moving the holder moves the whole row. If the
// template fails, the pool stays shorter than NUM_PILLARS, and LayOutHeads and the recycling both
// work from its real size.
void UICollection::MakePillars()
{
    // The holder marks the pool as made, so a second Init adds no second set of pillars.
    if (m_holder) return;
    platform::Scene& scene = GetScene();
    platform::SceneObject& holder = scene.CreateObject(HOLDER_NAME);
    m_holder.Reset(&holder);
    platform::TemplateLibrary& templates = GetEngine().GetTemplates();
    for (int i = 0; i < NUM_PILLARS; ++i) {
        platform::SceneObject* made = templates.Instantiate(m_pillarTemplate, &holder);
        LevelChunk* chunk = made ? made->GetComponent<LevelChunk>() : nullptr;
        if (!chunk) {
            // The object was created but has no LevelChunk, so it is destroyed here and not left
            // under the holder.
            if (made) scene.Destroy(*made);
            platform::Logger::Error("UICollection: No pillar template \"" + m_pillarTemplate + "\"");
            return;
        }
        chunk->Init(ChunkType::COLLECTION);
        m_pillars.push_back(std::make_unique<CharacterPillar>(*chunk));
    }
}

void UICollection::MakeDots()
{
    if (!m_dots.empty()) return;
    const InventoryBopple* inventory = Game::Inventory();
    const std::size_t sets = inventory ? inventory->Sets().size() : 0;
    platform::SceneObject* parent = m_dotHolder ? &m_dotHolder->GetSceneObject() : &GetSceneObject();
    // Runs one step beyond the number of sets, because dot 0 stands for all heads. Three sets give
    // four dots.
    for (std::size_t k = 0; k <= sets; ++k) {
        platform::SceneObject* made = GetEngine().GetTemplates().Instantiate(m_dotTemplate, parent);
        UICollectionDot* dot = made ? made->GetComponent<UICollectionDot>() : nullptr;
        if (!dot) {
            if (made) GetScene().Destroy(*made);
            platform::Logger::Error("UICollection: No set dot template \"" + m_dotTemplate + "\"");
            return;
        }
        m_dots.emplace_back(dot);
    }
    // An empty list cannot get this far, since a failed first dot has already returned.
    UICollectionDot& all = *m_dots.front().Get();
    if (platform::Image* image = all.Image())
        if (auto* rect = image->GetSceneObject().GetComponent<platform::RectTransform>())
            rect->SetSizeDelta(rect->SizeDelta() + platform::Vector2{DOT_WIDENING, 0.0f});
    all.SetActive(false);
    // The dot for all heads is hidden and inactive, and InitDots starts at index 1, so the arrows
    // step over it. It stays in the list to keep dot indices equal to set numbers.
    all.GetSceneObject().SetActive(false);
}

void UICollection::Show()
{
    UIScreen::Show();
    // The dots must be brought up to date before the set is laid out: ColourDots runs at the end
    // of the layout and paints active dots only. A dot that has just become active would otherwise
    // stay black.
    InitDots();
    SetupSet();
    GetSceneObject().SetActive(true);
    if (LGF::GameLGF* host = LGF::GameLGF::InstanceLGF()) host->DoGameEventChangeScreen(SCREEN_NAME);
    m_selectedChar = nullptr;
}

void UICollection::Hide()
{
    UIScreen::Hide();
    if (UI* root = Root())
        if (UIHeadCard* card = root->HeadCard()) card->Hide(true);
    GetSceneObject().SetActive(false);
    // The pillars stand under their own scene object and not under the screen, so switching the
    // screen off does not hide them.
    for (auto& pillar : m_pillars) pillar->HidePillar();
    m_selectedChar = nullptr;
}

void UICollection::InitDots()
{
    const InventoryBopple* inventory = Game::Inventory();
    if (!inventory) return;
    const auto& sets = inventory->Sets();
    // The second bound covers a dot list and a set list of different lengths, as when the dot
    // template failed or the sets changed after Init.
    for (std::size_t k = 1; k < m_dots.size() && k - 1 < sets.size(); ++k)
        if (UICollectionDot* dot = m_dots[k].Get()) dot->SetActive(OwnsHeadOfSet(*inventory, sets[k - 1].id));
}

UICollection::Layout UICollection::LayoutFor(int count)
{
    if (count < 1 || count > 5) return Layout::THREE_ROWS;
    // Two bits a count, from one head upwards: flat, flat, staggered, three rows, staggered.
    constexpr int TABLE = 400;
    // Three heads shift 400 right by 4 bits to 25, whose low two bits are 1, staggered. Four heads
    // shift it by 6 to 6, whose low bits are 2, three rows. The enum values are therefore part of
    // the table and cannot be renumbered alone.
    return static_cast<Layout>((TABLE >> (2 * (count - 1))) & 3);
}

// Walks the heads from left to right with x starting at 0, and returns the x of the last head as
// the width. Five staggered heads stand at 0, 3, 6, 9 and 12, so totalWidth is 12. A count of 0
// gives an empty list and width 0.
std::vector<UICollection::PillarInfo> UICollection::LayoutSet(int count, LGF::ProcGen::RandomState& stream, float& totalWidth)
{
    const Layout layout = LayoutFor(count);
    std::vector<PillarInfo> infos;
    infos.reserve(static_cast<std::size_t>(std::max(count, 0)));
    float x = 0.0f;
    totalWidth = 0.0f;
    for (int i = 0; i < count; ++i) {
        const RowPlace place = PlaceOf(layout, i);
        PillarInfo info;
        info.row = place.row;
        // Each head takes exactly three draws in this order. Adding, dropping or swapping a draw
        // changes the look of this head and of those after it.
        const float height = stream.Range(place.heightMin, place.heightMax);
        info.characterRotation = static_cast<float>(stream.Range(-5, 5));
        info.pillarRotation = static_cast<float>(stream.Range(-3, 3));
        info.position = {x, height, place.z};
        infos.push_back(info);
        // No gap follows the last head, otherwise the row would be centred too far to the left.
        if (i < count - 1) {
            x += place.gap;
            totalWidth += place.gap;
        }
    }
    return infos;
}

int UICollection::SortByCardOrder(const CatalogItemDefinition& a, const CatalogItemDefinition& b)
{
    const int left = CardNumber(a);
    const int right = CardNumber(b);
    return left < right ? -1 : left > right ? 1 : 0;
}

std::vector<const CatalogItemDefinition*> UICollection::HeadsOfCurrentSet(std::string& setName) const
{
    std::vector<const CatalogItemDefinition*> heads;
    InventoryBopple* inventory = Game::Inventory();
    if (!inventory) return heads;
    const auto& sets = inventory->Sets();
    // A set number outside 1 to sets.size() falls back to the heads of the whole catalogue. Owned
    // or not makes no difference in either branch.
    if (m_currentSet <= 0 || static_cast<std::size_t>(m_currentSet) > sets.size()) {
        if (const auto* all = inventory->GetCatalogItemsByClass(InventoryBopple::ITEM_CLASS_HEAD)) heads = *all;
        setName = LGF::Localisation::Localise("SETS/ALL");
    } else {
        const std::string& id = sets[static_cast<std::size_t>(m_currentSet - 1)].id;
        const auto ofSet = inventory->GetItemsBySet(InventoryBopple::ITEM_CLASS_HEAD, id);
        heads.assign(ofSet.begin(), ofSet.end());
        setName = LGF::Localisation::Localise(InventoryItemExtensions::GetSetTerm(id, "_PLURAL"));
    }
    // Nulls have to go before the sort, because the comparison dereferences both pointers.
    std::erase(heads, nullptr);
    // The stable sort keeps heads with equal numbers in the order the inventory gave them, so the
    // layout does not vary between visits.
    std::stable_sort(heads.begin(), heads.end(), [](const CatalogItemDefinition* a, const CatalogItemDefinition* b) {
        return SortByCardOrder(*a, *b) < 0;
    });
    return heads;
}

void UICollection::SetupSet()
{
    std::string setName;
    const std::vector<const CatalogItemDefinition*> heads = HeadsOfCurrentSet(setName);
    LayOutHeads(heads, setName);
}

// Replaces whatever the pool shows. The new infos must be complete, items included, before any
// pillar is set up from them, and the window then starts again at the first head.
void UICollection::LayOutHeads(const std::vector<const CatalogItemDefinition*>& heads, const std::string& setName)
{
    LGF::ProcGen::RandomState stream(0);
    if (platform::Label* label = m_setName.Get()) label->SetText(setName);

    float totalWidth = 0.0f;
    m_pillerInfo = LayoutSet(static_cast<int>(heads.size()), stream, totalWidth);
    for (std::size_t i = 0; i < heads.size(); ++i) m_pillerInfo[i].item = heads[i];

    if (platform::SceneObject* holder = m_holder.Get()) {
        const ::Level* level = Game::Level();
        const float spawnX = level ? level->GetSpawnPos().x : 0.0f;
        // Heads run from 0 to totalWidth inside the holder, so half the width to the left centres
        // them on the spawn point. With spawn x 10 and width 12 the holder stands at 4.
        holder->GetTransform().SetPosition({spawnX - totalWidth * 0.5f, 0.0f, 0.0f});
    }
    if (platform::RectTransform* content = m_contentHolder.Get())
        content->SetSizeDelta({totalWidth / -m_cameraFactor + CONTENT_MARGIN, content->SizeDelta().y});
    if (platform::ScrollRect* scroller = m_scroller.Get()) {
        scroller->StopMovement();
        // Scrolling starts in the middle of the content, to match the row being centred on the
        // spawn point.
        scroller->SetNormalizedPosition(platform::Axis::Horizontal, 0.5f);
    }

    for (auto& pillar : m_pillars) pillar->HidePillar();
    // A set may be smaller or larger than the pool. Spare pillars stay hidden, and surplus heads
    // wait in m_pillerInfo until recycling reaches them.
    const std::size_t placed = std::min(m_pillerInfo.size(), m_pillars.size());
    for (std::size_t i = 0; i < placed; ++i) m_pillars[i]->SetupPillar(m_pillerInfo[i]);
    ColourDots();
    m_leftmostVisible = 0;
}

void UICollection::ColourDots()
{
    for (std::size_t k = 0; k < m_dots.size(); ++k) {
        UICollectionDot* dot = m_dots[k].Get();
        if (!dot || !dot->IsActive) continue;
        if (platform::Image* image = dot->Image())
            image->SetColor(static_cast<int>(k) == m_currentSet ? platform::Color::White() : DOT_OTHER_SET);
    }
}

float UICollection::ContentX() const
{
    const platform::RectTransform* content = m_contentHolder.Get();
    return content ? content->GetTransform().LocalPosition().x : 0.0f;
}

// How far the view has moved sideways in world units. At the default factor, content dragged to x
// -100 gives +2.45, so dragging left looks to the right.
float UICollection::GetOffset() const
{
    return ContentX() * m_cameraFactor;
}

void UICollection::Update()
{
    RecyclePillars();
    m_tapTimer += GetEngine().GetTime().DeltaTime();
}

void UICollection::RecyclePillars()
{
    const GameCamera* camera = Game::Camera();
    if (!camera || m_pillars.empty()) return;
    const float cameraX = camera->GetTransform().Position().x;
    // The left end is tried only when nothing moved to the right, so one frame recycles in one
    // direction.
    if (!RecycleRight(cameraX)) RecycleLeft(cameraX);
}

namespace {

float PillarX(const UICollection::CharacterPillar& pillar)
{
    const LevelChunk* chunk = pillar.Chunk();
    return chunk ? chunk->GetTransform().Position().x : 0.0f;
}

} // namespace

// Takes the leftmost pillar to the right end for as long as it is clearly farther from the camera
// than the rightmost one, so a fast scroll can move several in one frame. With 20 heads and 18
// pillars the window start can only be 0, 1 or 2, and a set no larger than the pool does not move.
bool UICollection::RecycleRight(float cameraX)
{
    const int pool = static_cast<int>(m_pillars.size());
    const int count = static_cast<int>(m_pillerInfo.size());
    bool moved = false;
    while (m_leftmostVisible < count - pool &&
           std::fabs(PillarX(*m_pillars.front()) - cameraX) > std::fabs(PillarX(*m_pillars.back()) - cameraX) + BUFFER) {
        std::unique_ptr<CharacterPillar> pillar = std::move(m_pillars.front());
        m_pillars.erase(m_pillars.begin());
        // The pillar object lives on but is about to carry another head, so a selection that
        // points to it no longer means the head that was tapped.
        if (m_selectedChar == pillar.get()) m_selectedChar = nullptr;
        pillar->HidePillar();
        // The slot past the right end of the window is read with the old m_leftmostVisible, so the
        // increment has to come after this.
        pillar->SetupPillar(m_pillerInfo[static_cast<std::size_t>(m_leftmostVisible + pool)]);
        m_pillars.push_back(std::move(pillar));
        ++m_leftmostVisible;
        moved = true;
    }
    return moved;
}

// Mirror of RecycleRight: the rightmost pillar becomes the leftmost and takes the entry just
// before the window. The pool must stay in order from left to right, because both tests compare
// only its first and last pillars.
void UICollection::RecycleLeft(float cameraX)
{
    while (m_leftmostVisible > 0 &&
           std::fabs(PillarX(*m_pillars.front()) - cameraX) < std::fabs(PillarX(*m_pillars.back()) - cameraX) - BUFFER) {
        std::unique_ptr<CharacterPillar> pillar = std::move(m_pillars.back());
        m_pillars.pop_back();
        if (m_selectedChar == pillar.get()) m_selectedChar = nullptr;
        pillar->HidePillar();
        pillar->SetupPillar(m_pillerInfo[static_cast<std::size_t>(m_leftmostVisible - 1)]);
        m_pillars.insert(m_pillars.begin(), std::move(pillar));
        --m_leftmostVisible;
    }
}

void UICollection::OnPointerDownScroller(platform::Vector2 screen)
{
    m_tapTimer = 0.0f;
    m_tapDownPos = screen;
}

// A press counts as a tap only if it ends less than 75 units from its start and within half a
// second; anything longer or wider is left to scrolling. The time is what Update has added since
// the press.
void UICollection::OnPointerUpScroller(platform::Vector2 screen)
{
    const bool near = (screen - m_tapDownPos).Magnitude() < MAX_TAP_DISTANCE;
    if (near && m_tapTimer < MAX_TAP_SECONDS) Tap();
}

void UICollection::Tap()
{
    const GameCamera* gameCamera = Game::Camera();
    const platform::Camera* camera = gameCamera ? gameCamera->Camera() : nullptr;
    if (!camera) return;
    // Aims from where the finger went down, not from where it was lifted.
    const platform::Ray ray = camera->ScreenPointToRay(m_tapDownPos);
    const auto hits = GetEngine().Physics().GetRayIntersectionAll(ray.origin, ray.direction, TAP_RAY_LENGTH);
    // The old head is lowered whatever the tap hits. Tapping the same head again therefore raises
    // it anew through Select.
    ShrinkSelected();
    for (const platform::RaycastHit2D& hit : hits) {
        if (!hit.collider) continue;
        const Player* character = hit.collider->GetSceneObject().GetComponentInParent<Player>();
        // Other colliders do not block the tap; the search goes on to the next hit along the ray.
        if (!character || !IsHeadCollider(*hit.collider, *character)) continue;
        // A head that stands on none of this screen's pillars is not one of ours.
        if (CharacterPillar* pillar = PillarOf(*character)) {
            Select(*pillar);
            return;
        }
    }
    // Reached when no hit led to one of the pillars, so a tap beside the heads closes the card.
    HideCard();
}

UICollection::CharacterPillar* UICollection::PillarOf(const Player& character) const
{
    for (const auto& pillar : m_pillars)
        if (pillar->Character() == &character) return pillar.get();
    return nullptr;
}

void UICollection::Select(CharacterPillar& pillar)
{
    m_selectedChar = &pillar;
    // Remembers the scroll position at the tap, which OnScroll measures against to decide when the
    // player has moved on.
    m_scrollerTapPos = ContentX();
    if (UI* root = Root())
        if (pillar.Item()) root->ShowCharacterCard(*pillar.Item(), false);
    Grow(pillar);
}

namespace {

void TweenHead(platform::TweenEngine& tweens, Player& character, float scale, float height)
{
    platform::SceneObject& object = character.GetSceneObject();
    // Growing and shrinking drive the same scale and height, so a tween still running has to stop
    // before the new pair starts.
    tweens.Cancel(object);
    const int ease = static_cast<int>(LGF::EaseType::easeOutElastic);
    tweens.Scale(object, {scale, scale, scale}, UICollection::GROW_TIME).SetEase(ease);
    tweens.MoveLocalY(object, height, UICollection::GROW_TIME).SetEase(ease);
}

} // namespace

// Scale and rise both follow the character's own scale. With scale 0.5 and spawn height 3 the head
// grows to 1 and rises to 3.35.
void UICollection::Grow(CharacterPillar& pillar)
{
    Player* character = pillar.Character();
    if (!character) return;
    const float base = character->Scale();
    TweenHead(GetEngine().Tweens(), *character, GROW_SCALE * base, pillar.SpawnHeight() + GROW_RISE * base);
}

void UICollection::ShrinkSelected()
{
    CharacterPillar* pillar = m_selectedChar;
    if (!pillar) return;
    // Cleared before the character is checked, so a second call does nothing even when the pillar
    // holds no character.
    m_selectedChar = nullptr;
    Player* character = pillar->Character();
    if (!character) return;
    const float base = character->Scale();
    TweenHead(GetEngine().Tweens(), *character, Player::COLLECTION_SCALE * base, pillar->SpawnHeight());
}

void UICollection::HideCard()
{
    if (UI* root = Root())
        if (UIHeadCard* card = root->HeadCard()) card->HideCard();
}

void UICollection::OnScroll()
{
    // Small drifts of up to 100 units in either direction leave the card open and the head raised.
    if (std::fabs(ContentX() - m_scrollerTapPos) <= SCROLL_RESET_DISTANCE) return;
    HideCard();
    ShrinkSelected();
}

void UICollection::StepSet(int direction)
{
    const int count = static_cast<int>(m_dots.size());
    int set = m_currentSet;
    // Takes at most one step for each dot, so the search ends even when no dot is active, and the
    // current set then stays as it is.
    for (int step = 0; step < count; ++step) {
        set = LGF::ExtensionsInt::Wrap(set + direction, 0, count);
        const UICollectionDot* dot = m_dots[static_cast<std::size_t>(set)].Get();
        if (!dot || !dot->IsActive) continue;
        m_currentSet = set;
        SetupSet();
        HideCard();
        ShrinkSelected();
        return;
    }
}

void UICollection::OnTapLeft() { StepSet(-1); }

void UICollection::OnTapRight() { StepSet(1); }

void UICollection::OnTapBack()
{
    if (UI* root = Root()) root->CollectionToTitle();
}

void UICollection::OnDestroy()
{
    // The pillars wrap chunks that live under the holder, so they are dropped before the holder is
    // destroyed.
    m_pillars.clear();
    platform::SceneObject* holder = m_holder.Get();
    // The scene may already be taking the holder down, in which case it must not be destroyed a
    // second time.
    if (holder && !holder->IsPendingDestroy()) GetScene().Destroy(*holder);
    m_holder.Reset();
}
