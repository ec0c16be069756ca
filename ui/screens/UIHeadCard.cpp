/*
 * Fills a card with one head's texts, colours and photo, then scales it in and out with tweens on
 * the card's own object. ShowCard does the work in order: cancel old tweens, write the content,
 * choose the place, animate. HideCard shrinks the card and hides the screen only when that tween
 * completes, while Hide(true) does so at once. m_showing is the state they share, and it turns
 * false as soon as hiding begins, not when the card is gone.
 */
#include "ui/screens/UIHeadCard.h"

#include "core/localisation/Localisation.h"
#include "core/scene/Layers.h"
#include "core/sound/Sound.h"
#include "core/toolkit/EaseType.h"
#include "gameplay/camera/GameCamera.h"
#include "gameplay/level/ThemeManager.h"
#include "gameplay/root/Game.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/MeshRenderer.h"
#include "platform/video/Renderer.h"
#include "progress/inventory/CatalogItemDefinition.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/inventory/InventoryCatalogCustomData.h"
#include "progress/inventory/InventoryItemExtensions.h"
#include "ui/controls/UIButton.h"


namespace {

void SetText(const platform::Ref<platform::Label>& label, std::string text)
{
    if (platform::Label* target = label.Get()) target->SetText(std::move(text));
}

} // namespace

void UIHeadCard::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UIHeadCard>("UIHeadCard");
    RegisterScreenFields(builder);
    builder.Field("m_name", &UIHeadCard::m_name)
        .Field("m_bio", &UIHeadCard::m_bio)
        .Field("m_date", &UIHeadCard::m_date)
        .Field("m_number", &UIHeadCard::m_number)
        .Field("m_type", &UIHeadCard::m_type)
        .Field("m_cardRect", &UIHeadCard::m_cardRect)
        .Field("m_newChar", &UIHeadCard::m_newChar)
        .Field("m_tapToContinue", &UIHeadCard::m_tapToContinue)
        .Field("m_background", &UIHeadCard::m_background)
        .Field("m_card", &UIHeadCard::m_card)
        .Field("m_pattern", &UIHeadCard::m_pattern)
        .Field("m_photo", &UIHeadCard::m_photo)
        .Field("m_icon", &UIHeadCard::m_icon)
        .Handler("OnTapCard", &UIHeadCard::OnTapCard)
        .Handler("OnTapContinue", &UIHeadCard::OnTapContinue);
}

void UIHeadCard::Init()
{
    UIScreen::Init();
    ShowBackdrop(false);
    if (platform::SceneObject* backdrop = m_background.Get())
        for (platform::MeshRenderer* mesh : backdrop->GetComponentsInChildren<platform::MeshRenderer>(true)) {
            // The backdrop's meshes sort in the player's layer, among the world's objects, while
            // the card's canvas below gets an order of its own in the UI layer.
            mesh->SetSortingLayerId(LGF::Layers::ToInt(LGF::Layers::SortingLayerIds::Player));
            mesh->SetSortingOrder(BACKDROP_ORDER);
        }
    if (platform::Canvas* canvas = m_canvas.Get()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName("UI");
        canvas->SetSortingOrder(CARD_ORDER);
    }
}

// Wraps a card number into a list of count entries, which must not be empty. In C++ the remainder
// keeps the sign of the number, so -1 with 5 entries gives -1 and is lifted to 4, while 7 gives 2.
int UIHeadCard::PickIndex(int number, int count)
{
    const int index = number % count;
    return index < 0 ? index + count : index;
}

platform::Color UIHeadCard::LightColour(platform::Color colour)
{
    return platform::Color::Lerp(colour, platform::Color::White(), LIGHT_MIX);
}

void UIHeadCard::ShowCard(const CatalogItemDefinition& head, bool isNewHead)
{
    // A repeated call for the head on show is ignored, so the animation does not restart.
    // m_currentHead outlives hiding, which is why m_showing is needed to let the same head open
    // again.
    if (&head == m_currentHead && m_showing) return;
    UIScreen::Show();
    ShowBackdrop(true);
    m_showing = true;
    // A hiding tween may still be running from the last card; left alone it would go on shrinking
    // this one and hide the screen at its end.
    CancelCardTweens();
    m_currentHead = &head;
    const auto* record = InventoryCatalogCustomData::GetCustomData<InventoryCatalogCustomData::Head>(head);
    const int number = record ? record->cardNumber : 0;

    WriteTexts(head, number);
    Colour(number);
    ShowPhoto(head);
    if (platform::SceneObject* badge = m_newChar.Get()) badge->SetActive(isNewHead);
    if (platform::SceneObject* next = m_tapToContinue.Get()) next->SetActive(false);
    // Only a newly won head keeps the backdrop; a card opened from the collection leaves the
    // pillars in view.
    ShowBackdrop(isNewHead);
    Place(isNewHead);
    AnimateIn();
}

void UIHeadCard::WriteTexts(const CatalogItemDefinition& head, int number)
{
    const std::string setId = InventoryItemExtensions::GetSetId(head);
    SetText(m_name, LGF::Localisation::Localise(InventoryItemExtensions::GetHeadNameTerm(head)));
    SetText(m_bio, LGF::Localisation::Localise(InventoryItemExtensions::GetHeadBioTerm(head)));
    SetText(m_type, LGF::Localisation::Localise(InventoryItemExtensions::GetSetTerm(setId)));
    SetText(m_number, "#" + std::to_string(number));
    SetText(m_date, InventoryItemExtensions::GetDate(head));
    const InventoryBopple* inventory = Game::Inventory();
    const std::string* icon = inventory ? inventory->GetSetIcon(setId) : nullptr;
    // The icon changes only when the inventory knows one for this set.
    if (platform::Image* image = m_icon.Get(); image && icon) image->SetSpriteName(*icon);
}

// Colour and pattern follow from the card number, so a head looks the same each time. The two
// lists wrap separately: with 5 colours and 3 patterns, number 7 takes entries 2 and 1, and a
// pairing returns after 15 numbers.
void UIHeadCard::Colour(int number)
{
    const ::ThemeManager* themes = Game::ThemeManager();
    if (!themes) return;
    const auto& colours = themes->CardColors();
    if (!colours.empty()) {
        const platform::Color colour = colours[static_cast<std::size_t>(PickIndex(number, static_cast<int>(colours.size())))];
        const platform::Color light = LightColour(colour);
        if (platform::Label* label = m_number.Get()) label->SetColor(colour);
        if (platform::Image* card = m_card.Get()) card->SetColor(colour);
        if (platform::Label* label = m_date.Get()) label->SetColor(light);
        if (platform::Label* label = m_bio.Get()) label->SetColor(light);
    }
    const auto& patterns = themes->CardPatterns();
    if (!patterns.empty())
        if (platform::Image* pattern = m_pattern.Get())
            pattern->SetSpriteName(patterns[static_cast<std::size_t>(PickIndex(number, static_cast<int>(patterns.size())))]);
}

void UIHeadCard::ShowPhoto(const CatalogItemDefinition& head)
{
    platform::Image* photo = m_photo.Get();
    if (!photo) return;
    photo->SetSpriteAsset(InventoryItemExtensions::LoadHeadPhoto(head, GetEngine().Renderer().Sprites()));
}

void UIHeadCard::Place(bool isNewHead)
{
    platform::Vector2 anchor = COLLECTION_ANCHOR;
    if (isNewHead) {
        const GameCamera* camera = Game::Camera();
        // Without a camera the aspect is 1, and since only values above 1 count as landscape, that
        // gives the portrait place, as a square screen does.
        const float aspect = camera ? camera->Aspect() : 1.0f;
        anchor = aspect > 1.0f ? NEW_HEAD_ANCHOR_LANDSCAPE : NEW_HEAD_ANCHOR_PORTRAIT;
    } else {
        LGF::Sound::Play("event:/General/cardShow", 1.0f);
    }
    if (platform::RectTransform* rect = m_cardRect.Get()) rect->SetAnchors(anchor, anchor);
}

void UIHeadCard::AnimateIn()
{
    platform::RectTransform* rect = m_cardRect.Get();
    if (!rect) return;
    platform::SceneObject& card = rect->GetSceneObject();
    card.GetTransform().SetEulerAngles({0.0f, 0.0f, platform::Random::Range(-TILT_RANGE, TILT_RANGE)});
    // The tween starts from the scale the card has, so the entry scale must be set first; a card
    // that was just hidden would otherwise grow from its hidden size.
    card.GetTransform().SetLocalScale({ENTRY_SCALE, ENTRY_SCALE, 1.0f});
    GetEngine()
        .Tweens()
        .Scale(card, {SHOWN_SCALE, SHOWN_SCALE, 1.0f}, ANIMATION_TIME)
        .SetEase(static_cast<int>(LGF::EaseType::easeOutBack));
}

void UIHeadCard::Hide(bool fast)
{
    if (!fast) {
        HideCard();
        return;
    }
    // The fast way does not test m_showing, so it also cuts short a hiding animation that is
    // already under way.
    CancelCardTweens();
    ShowBackdrop(false);
    m_showing = false;
    UIScreen::Hide();
}

void UIHeadCard::HideCard()
{
    if (!m_showing) return;
    // Cleared before the animation, so a second tap while the card shrinks neither restarts the
    // tween nor repeats the sound.
    m_showing = false;
    CancelCardTweens();
    if (platform::RectTransform* rect = m_cardRect.Get()) {
        // The callback runs later and may outlast this component, so it holds a Ref and checks it,
        // where a plain this could dangle.
        platform::Ref<UIHeadCard> self(this);
        GetEngine()
            .Tweens()
            .Scale(rect->GetSceneObject(), {HIDDEN_SCALE, HIDDEN_SCALE, 1.0f}, ANIMATION_TIME)
            .SetEase(static_cast<int>(LGF::EaseType::easeInCubic))
            .SetOnComplete([self] {
                // The qualified call goes straight to the base class, past this class's own Hide.
                if (UIHeadCard* card = self.Get()) card->UIScreen::Hide();
            });
    } else {
        // With no card to animate no callback would come, so the screen is hidden here.
        UIScreen::Hide();
    }
    LGF::Sound::Play("event:/General/cardHide", 1.0f);
    ShowBackdrop(false);
}

void UIHeadCard::OnTapCard() { HideCard(); }

void UIHeadCard::OnTapContinue() { Hide(true); }

void UIHeadCard::CancelCardTweens()
{
    if (platform::RectTransform* rect = m_cardRect.Get()) GetEngine().Tweens().Cancel(rect->GetSceneObject());
}

void UIHeadCard::ShowBackdrop(bool shown)
{
    if (platform::SceneObject* backdrop = m_background.Get()) backdrop->SetActive(shown);
}
