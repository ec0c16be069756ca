#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"
#include "ui/root/UIScreen.h"

namespace platform {
class Image;
class Label;
class RectTransform;
class SceneObject;
} // namespace platform

class CatalogItemDefinition;

// The collectible card of one head: name, biography, set, card number, life years, photo and
// the set's icon, on a card whose colour and pattern follow the card number. Shown over the
// collection when a head is tapped, and for a newly won head with a "new" badge and a backdrop.
class UIHeadCard : public UIScreen {
public:
    static constexpr float LIGHT_MIX = 0.7f;
    static constexpr float TILT_RANGE = 3.0f;
    static constexpr float ENTRY_SCALE = 0.7f;
    static constexpr float SHOWN_SCALE = 0.85f;
    static constexpr float HIDDEN_SCALE = 0.5f;
    static constexpr float ANIMATION_TIME = 0.2f;
    static constexpr int BACKDROP_ORDER = -10;
    static constexpr int CARD_ORDER = 50;
    static constexpr platform::Vector2 NEW_HEAD_ANCHOR_LANDSCAPE{0.7f, 0.5f};
    static constexpr platform::Vector2 NEW_HEAD_ANCHOR_PORTRAIT{0.5f, 0.3f};
    static constexpr platform::Vector2 COLLECTION_ANCHOR{0.5f, 0.8f};

    static void Register(platform::ComponentRegistry& registry);

    void Init() override;
    void ShowCard(const CatalogItemDefinition& head, bool isNewHead);
    void Hide(bool fast);
    void HideCard();
    void OnTapCard();
    void OnTapContinue();

    // The card's colour and the lighter one of its biography and years, for card number n.
    static platform::Color LightColour(platform::Color colour);
    // n mod count, never negative; count must be above 0.
    static int PickIndex(int number, int count);

    platform::SceneObject* TapToContinue() const { return m_tapToContinue.Get(); }
    platform::RectTransform* CardRect() const { return m_cardRect.Get(); }
    const CatalogItemDefinition* CurrentHead() const { return m_currentHead; }
    bool Showing() const { return m_showing; }

private:
    using UIScreen::Hide;

    void WriteTexts(const CatalogItemDefinition& head, int number);
    void Colour(int number);
    void ShowPhoto(const CatalogItemDefinition& head);
    void Place(bool isNewHead);
    void AnimateIn();
    void CancelCardTweens();
    void ShowBackdrop(bool shown);

    platform::Ref<platform::Label> m_name;
    platform::Ref<platform::Label> m_bio;
    platform::Ref<platform::Label> m_date;
    platform::Ref<platform::Label> m_number;
    platform::Ref<platform::Label> m_type;
    platform::Ref<platform::RectTransform> m_cardRect;
    platform::Ref<platform::SceneObject> m_newChar;
    platform::Ref<platform::SceneObject> m_tapToContinue;
    platform::Ref<platform::SceneObject> m_background;
    platform::Ref<platform::Image> m_card;
    platform::Ref<platform::Image> m_pattern;
    platform::Ref<platform::Image> m_photo;
    platform::Ref<platform::Image> m_icon;
    const CatalogItemDefinition* m_currentHead = nullptr;
    bool m_showing = false;
};
