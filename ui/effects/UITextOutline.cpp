/*
 * Builds the rim on the first LateUpdate and from then on copies the label's look and place onto
 * it in every LateUpdate, after the frame's ordinary updates have changed the label. Each entry of
 * m_copies is paired by index with its nudge in m_offsets, so the two lists must keep the same
 * order. The copies are siblings of the label and not its children, so hiding and destroying them
 * has to be done here, in OnDisable and OnDestroy.
 */
#include "ui/effects/UITextOutline.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/log/Logger.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace {

// One over the square root of two, which puts the diagonal copies as far out as the straight ones:
// a width of 5 gives about 3.54 along each axis.
constexpr float DIAGONAL = 0.70710678f;
constexpr const char* COPY_SUFFIX = " rim";

// Only what differs is written: every write lays the text out again.
void FollowLook(const platform::Label& from, platform::Label& to)
{
    if (to.Text() != from.Text()) to.SetText(from.Text());
    if (to.FontSize() != from.FontSize()) to.SetFontSize(from.FontSize());
    if (to.Bold() != from.Bold()) to.SetBold(from.Bold());
    if (to.GetAlignment() != from.GetAlignment()) to.SetAlignment(from.GetAlignment());
    if (to.WordWrap() != from.WordWrap()) to.SetWordWrap(from.WordWrap());
    if (to.RichTextEnabled() != from.RichTextEnabled()) to.SetRichText(from.RichTextEnabled());
    if (to.AutoSize() != from.AutoSize() || to.FontSizeMin() != from.FontSizeMin() || to.FontSizeMax() != from.FontSizeMax())
        to.SetAutoSize(from.AutoSize(), from.FontSizeMin(), from.FontSizeMax());
    if (to.Font() != from.Font()) to.SetFont(from.Font());
}

// Both rects have the same parent, so anchors, position, rotation and scale can be carried over as
// local values.
void FollowPlace(const platform::RectTransform& from, platform::RectTransform& to, platform::Vector2 offset)
{
    if (to.AnchorMin() != from.AnchorMin() || to.AnchorMax() != from.AnchorMax())
        to.SetAnchors(from.AnchorMin(), from.AnchorMax());
    if (to.Pivot() != from.Pivot()) to.SetPivot(from.Pivot());
    if (to.SizeDelta() != from.SizeDelta()) to.SetSizeDelta(from.SizeDelta());
    const platform::Transform& source = from.GetTransform();
    platform::Transform& copy = to.GetTransform();
    const platform::Vector3 scale = source.LocalScale();
    // The nudge grows with the label's own scale: an offset of 5 at scale 2 becomes 10, so the rim
    // keeps its proportion to the text.
    const platform::Vector2 at = from.AnchoredPosition() + platform::Vector2{offset.x * scale.x, offset.y * scale.y};
    if (to.AnchoredPosition() != at) to.SetAnchoredPosition(at);
    if (copy.LocalRotation() != source.LocalRotation()) copy.SetLocalRotation(source.LocalRotation());
    if (copy.LocalScale() != scale) copy.SetLocalScale(scale);
}

} // namespace

void UITextOutline::Register(platform::ComponentRegistry& registry)
{
    registry.Register<UITextOutline>("UITextOutline")
        .Field("m_color", &UITextOutline::m_color)
        .Field("m_width", &UITextOutline::m_width);
}

platform::Label* UITextOutline::Source() const { return GetSceneObject().GetComponent<platform::Label>(); }

std::vector<platform::Label*> UITextOutline::Copies() const
{
    std::vector<platform::Label*> copies;
    for (const auto& copy : m_copies)
        if (platform::Label* label = copy.Get()) copies.push_back(label);
    return copies;
}

void UITextOutline::OnEnable()
{
    // On the first activation there are no copies yet and both calls change nothing. Later, Follow
    // catches up with changes made while the rim was hidden.
    SetCopiesShown(true);
    Follow();
}

void UITextOutline::OnDisable() { SetCopiesShown(false); }

// Made here rather than on activation: a new sibling must not join a parent that is still
// walking its children.
void UITextOutline::LateUpdate()
{
    if (!m_made) {
        // Set before trying, so a missing label or parent is logged once and not every frame.
        m_made = true;
        if (Source()) MakeCopies();
        else platform::Logger::Error("Text outline without a label on " + GetSceneObject().Name());
    }
    Follow();
}

void UITextOutline::OnDestroy()
{
    // Copies already on their way out, as when the whole parent is being destroyed, are left
    // alone.
    for (const auto& handle : m_copies)
        if (platform::Label* copy = handle.Get(); copy && !copy->GetSceneObject().IsPendingDestroy())
            GetScene().Destroy(copy->GetSceneObject());
    m_copies.clear();
}

void UITextOutline::MakeCopies()
{
    platform::SceneObject& self = GetSceneObject();
    platform::SceneObject* parent = self.Parent();
    if (!parent) {
        platform::Logger::Error("Text outline needs a parent for its rim on " + self.Name());
        return;
    }
    // The width is read only here; changing it afterwards does not move an existing rim.
    const float w = m_width;
    const float d = m_width * DIAGONAL;
    m_offsets = {{w, 0.0f}, {-w, 0.0f}, {0.0f, w}, {0.0f, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    for (std::size_t i = 0; i < m_offsets.size(); ++i) {
        platform::SceneObject& copy = GetScene().CreateObject(self.Name() + COPY_SUFFIX, parent);
        copy.AddComponent<platform::RectTransform>();
        // Keeps a layout group on the parent from making room for the copies.
        copy.AddComponent<platform::LayoutElement>().SetIgnoreLayout(true);
        auto& label = copy.AddComponent<platform::Label>();
        // The rim must not catch touches meant for the label or for what lies behind it.
        label.SetRaycastTarget(false);
        // Before the label, so the text draws over its rim.
        copy.GetTransform().SetSiblingIndex(self.GetTransform().SiblingIndex());
        m_copies.emplace_back(&label);
    }
}

void UITextOutline::Follow()
{
    const platform::Label* source = Source();
    const platform::RectTransform* place = source ? source->Rect() : nullptr;
    if (!source || !place) return;
    // The rim fades with the text: its alpha of 0.85 over a label at 0.5 gives 0.425.
    const platform::Color color = m_color.WithAlpha(m_color.a * source->Alpha());
    for (std::size_t i = 0; i < m_copies.size(); ++i) {
        platform::Label* copy = m_copies[i].Get();
        platform::RectTransform* rect = copy ? copy->Rect() : nullptr;
        // A lost copy is skipped and not erased, since erasing would shift the others onto the
        // wrong offsets.
        if (!rect) continue;
        FollowLook(*source, *copy);
        FollowPlace(*place, *rect, m_offsets[i]);
        copy->SetColor(color);
    }
}

void UITextOutline::SetCopiesShown(bool shown)
{
    for (const auto& handle : m_copies)
        if (platform::Label* copy = handle.Get()) copy->GetSceneObject().SetActive(shown);
}
