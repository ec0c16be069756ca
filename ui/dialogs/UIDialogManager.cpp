/*
 * Queues dialog records and shows them one at a time. The Show methods each build a record and
 * pass it to QueueDialog; PopDialog takes the front record, MakeDialog turns it into a dialog, and
 * NotifyDialogComplete moves on to the next. The generic dialog is made once in Init and reused,
 * while the others are made from a template for each record and destroyed afterwards.
 * m_currentDialog falls back to the generic dialog between records, so whether a dialog is up
 * depends on IsShowing and not on the reference being set.
 */
#include "ui/dialogs/UIDialogManager.h"

#include "core/host/GameLGF.h"
#include "core/localisation/Localisation.h"
#include "platform/log/Logger.h"
#include "platform/routine/RoutineWaits.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "ui/dialogs/UIDialogBase.h"
#include "ui/dialogs/UIDialogConsent.h"
#include "ui/dialogs/UIDialogGeneric.h"
#include "ui/dialogs/UIDialogPromptForNotifications.h"
#include "ui/dialogs/UIDialogWait.h"
#include "ui/root/UI.h"

#include <cxxabi.h>

#include <typeinfo>
#include <vector>

namespace {

constexpr const char* CONSENT_TEMPLATE = "dialogConsent";
constexpr const char* NOTIFICATIONS_TEMPLATE = "dialogPromptForNotifications";

// Passed as a callable to m_isHostReady, so readiness is asked afresh at each QueueDialog call and
// not fixed at construction.
bool HostHasLoaded()
{
    const LGF::GameLGF* host = LGF::GameLGF::InstanceLGF();
    return host && host->IsInited();
}

// The demangler allocates its result with malloc, so it is copied into the string before being
// freed. On failure the raw type name is used, and freeing null does nothing.
std::string TypeName(const UIDialogManager::UIDialogSetupBase& setup)
{
    const char* mangled = typeid(setup).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return name;
}

} // namespace

UIDialogManager::UIDialogManager(UI& ui) : m_ui(ui), m_isHostReady(HostHasLoaded)
{
    OnDialogStateChange.Subscribe([](DialogStateChange) {});
}

UIDialogManager::~UIDialogManager() = default;

// If the template lacks the generic dialog, both references stay unset and generic records later
// fail in MakeDialog, which answers their callers NO.
void UIDialogManager::Init(const std::string& genericDialogTemplate)
{
    platform::SceneObject* made = m_ui.AddPanel(genericDialogTemplate);
    UIDialogGeneric* generic = made ? made->GetComponent<UIDialogGeneric>() : nullptr;
    if (!generic) {
        platform::Logger::Error("Missing custom dialog " + genericDialogTemplate);
        return;
    }
    m_dialogGeneric.Reset(generic);
    m_currentDialog.Reset(generic);
    generic->Init(*this);
}

UIDialogBase* UIDialogManager::CurrentDialog() const { return m_currentDialog.Get(); }
UIDialogGeneric* UIDialogManager::GenericDialog() const { return m_dialogGeneric.Get(); }

// Takes ownership; a null record is ignored. While a dialog is up or the host is not ready, the
// record just waits its turn in arrival order.
void UIDialogManager::QueueDialog(std::unique_ptr<UIDialogSetupBase> setup)
{
    if (!setup) return;
    m_dialogStack.push_back(std::move(setup));
    if (IsDialogUp() || !m_isHostReady()) return;
    // Raised before the pop, so that if no record can be shown, listeners hear DIALOGS_UP first
    // and DIALOGS_CLEARED after it.
    OnDialogStateChange.Raise(DialogStateChange::DIALOGS_UP);
    PopDialog();
}

void UIDialogManager::ShowDialogGeneric(const std::string& title, const std::string& body, DialogCallback action,
                                        const std::string& button0, const std::string& button1,
                                        const std::string& button2, LocaliseFlags localise, bool showTopBar)
{
    auto setup = std::make_unique<UIDialogGeneric::UIDialogSetupGeneric>();
    setup->title = title;
    setup->body = body;
    setup->action = std::move(action);
    setup->button0 = button0;
    setup->button1 = button1;
    setup->button2 = button2;
    setup->m_localiseFlags = localise;
    setup->showTopBar = showTopBar;
    QueueDialog(std::move(setup));
}

// The button text is a term, so the flags need BUTTONS or the dialog shows "GAME/OK" literally.
// The same holds for ShowDialogYesNo.
void UIDialogManager::ShowDialogOk(const std::string& title, const std::string& body, DialogCallback action,
                                   LocaliseFlags localise)
{
    ShowDialogGeneric(title, body, std::move(action), "GAME/OK", {}, {}, localise, false);
}

void UIDialogManager::ShowDialogYesNo(const std::string& title, const std::string& body, DialogCallback action,
                                      LocaliseFlags localise, bool showTopBar)
{
    ShowDialogGeneric(title, body, std::move(action), "GAME/YES", "GAME/NO", {}, localise, showTopBar);
}

// The variation must be a value of Setup::Variations, as the cast does not check it. The title
// stays empty here because the consent dialog sets its own.
void UIDialogManager::ShowConsentDialog(int variation, bool isFirstTime, DialogCallback action)
{
    auto setup = std::make_unique<UIDialogConsent::Setup>();
    setup->customDialog = CONSENT_TEMPLATE;
    setup->variation = static_cast<UIDialogConsent::Setup::Variations>(variation);
    setup->firstTime = isFirstTime;
    setup->action = std::move(action);
    QueueDialog(std::move(setup));
}

void UIDialogManager::ShowNotificationsDialog(const std::string& title, int notificationId, bool isFirstPrompt)
{
    auto setup = std::make_unique<UIDialogPromptForNotifications::Setup>();
    setup->customDialog = NOTIFICATIONS_TEMPLATE;
    setup->title = title;
    // The title is finished text here, not a term.
    setup->m_localiseFlags = LocaliseFlags::NONE;
    setup->notificationId = notificationId;
    setup->isFirstPrompt = isFirstPrompt;
    QueueDialog(std::move(setup));
}

void UIDialogManager::ShowCustomDialog(const std::string& customAsset, const std::string& titleText, DialogCallback action)
{
    auto setup = std::make_unique<UIDialogSetupCustom>();
    setup->customDialog = customAsset;
    // The title is looked up when queued, so a record that waits keeps the text of that moment.
    setup->title = LGF::Localisation::Localise(titleText);
    setup->action = std::move(action);
    QueueDialog(std::move(setup));
}

// The strings are taken by value because they must live in the coroutine's own frame. The wait
// ends when no dialog is up; it does not follow this particular one.
platform::Routine UIDialogManager::CoShowCustomDialog(std::string customAsset, std::string titleText, DialogCallback action)
{
    ShowCustomDialog(customAsset, titleText, std::move(action));
    co_await platform::While{[this] { return IsDialogUp(); }};
}

// Showing does nothing if a blocker is already up, and hiding does nothing if the current dialog
// is not one.
void UIDialogManager::ShowWaitingBlocker(bool inProgress)
{
    if (inProgress) {
        if (!IsCurrentWaitingDialog()) AddToTopOfStack(std::make_unique<UIDialogWait::Setup>());
        return;
    }
    if (IsCurrentWaitingDialog()) m_currentDialog->Dismiss();
}

bool UIDialogManager::IsCurrentWaitingDialog() const
{
    const UIDialogBase* current = m_currentDialog.Get();
    return current && current->IsShowing() && dynamic_cast<const UIDialogWait*>(current);
}

bool UIDialogManager::IsDialogUp() const
{
    const UIDialogBase* current = m_currentDialog.Get();
    return current && current->IsShowing();
}

platform::Routine UIDialogManager::CoWaitForDialogClose()
{
    if (!IsDialogUp()) co_return;
    co_await platform::While{[this] { return IsDialogUp(); }};
}

// PopDialog destroys a template-made current dialog, so this must be called only once that dialog
// has finished.
void UIDialogManager::NotifyDialogComplete()
{
    PopDialog();
}

platform::EventToken UIDialogManager::RegisterOnDialogStateChange(std::function<void(DialogStateChange)> callback)
{
    return OnDialogStateChange.Subscribe(std::move(callback));
}

void UIDialogManager::UnregisterOnDialogStateChange(platform::EventToken token)
{
    OnDialogStateChange.Unsubscribe(token);
}

// Starts the records QueueDialog held back while the host was loading. With none waiting,
// listeners hear DIALOGS_CLEARED.
void UIDialogManager::OnInitComplete()
{
    PopDialog();
}

// The record goes ahead of those waiting but does not interrupt a dialog that is up. Unlike
// QueueDialog it does not ask whether the host is ready, and the record must not be null.
void UIDialogManager::AddToTopOfStack(std::unique_ptr<UIDialogSetupBase> setup)
{
    m_dialogStack.push_front(std::move(setup));
    if (!IsDialogUp()) PopDialog();
}

// Returns whether a dialog was shown. If the first record fails and the second works, the loop
// shows the second, then answers the first caller NO and returns true.
bool UIDialogManager::PopDialog()
{
    // Callers whose record could not become a dialog hear NO once the queue has moved on.
    std::vector<DialogCallback> unanswered;
    bool shown = false;
    for (;;) {
        UIDialogBase* current = m_currentDialog.Get();
        if (current && current != m_dialogGeneric.Get()) current->GetScene().Destroy(current->GetSceneObject());
        // Done before listeners run or a new dialog is made, so neither finds a reference to the
        // dialog just destroyed.
        m_currentDialog = m_dialogGeneric;
        if (m_dialogStack.empty()) {
            // The loop ends right after this, so a dialog that a listener queues in response is
            // left in place.
            OnDialogStateChange.Raise(DialogStateChange::DIALOGS_CLEARED);
            break;
        }
        std::unique_ptr<UIDialogSetupBase> record = std::move(m_dialogStack.front());
        m_dialogStack.pop_front();
        if (UIDialogBase* made = MakeDialog(*record)) {
            m_currentDialog.Reset(made);
            // Moving the pointer leaves the record at the same address, so pointers taken to it
            // during set-up remain valid while the dialog is shown.
            m_shownRecord = std::move(record);
            shown = true;
            break;
        }
        if (record->action) unanswered.push_back(record->action);
    }
    // Called after the loop because a callback may queue another dialog, which would change the
    // queue in the middle of the search.
    for (const DialogCallback& callback : unanswered) callback(DialogResult::NO);
    return shown;
}

// Chooses by the record's type and returns null if no dialog could be made. Consent records derive
// from UIDialogSetupCustom, so that general case has to be tested last or it would take them too.
UIDialogBase* UIDialogManager::MakeDialog(UIDialogSetupBase& setup)
{
    if (auto* generic = dynamic_cast<UIDialogGeneric::UIDialogSetupGeneric*>(&setup)) {
        UIDialogGeneric* dialog = m_dialogGeneric.Get();
        if (dialog) dialog->SetUpDialog(*generic);
        return dialog;
    }
    if (auto* wait = dynamic_cast<UIDialogWait::Setup*>(&setup)) {
        UIDialogBase* dialog = MakeFromTemplate(wait->customDialog);
        if (dialog) dialog->SetUpDialogCommon(*wait);
        return dialog;
    }
    if (auto* consent = dynamic_cast<UIDialogConsent::Setup*>(&setup)) {
        // The template must carry the matching dialog class; any other gives null here, and the
        // record counts as failed.
        auto* dialog = dynamic_cast<UIDialogConsent*>(MakeFromTemplate(consent->customDialog));
        if (dialog) dialog->SetUpDialog(*consent);
        return dialog;
    }
    if (auto* prompt = dynamic_cast<UIDialogPromptForNotifications::Setup*>(&setup)) {
        auto* dialog = dynamic_cast<UIDialogPromptForNotifications*>(MakeFromTemplate(prompt->customDialog));
        if (dialog) dialog->SetUpDialog(*prompt);
        return dialog;
    }
    if (auto* custom = dynamic_cast<UIDialogSetupCustom*>(&setup)) {
        UIDialogBase* dialog = MakeFromTemplate(custom->customDialog);
        if (dialog) dialog->SetUpDialog(*custom);
        return dialog;
    }
    platform::Logger::Error("Unknown dialog setup " + TypeName(setup));
    return nullptr;
}

// Init runs here, so callers receive a dialog ready for set-up. An empty name or a panel without a
// dialog component logs an error and gives null, and such a panel is destroyed again.
UIDialogBase* UIDialogManager::MakeFromTemplate(const std::string& resource)
{
    UIDialogBase* dialog = nullptr;
    if (!resource.empty()) {
        if (platform::SceneObject* made = m_ui.AddPanel(resource)) {
            dialog = made->GetComponent<UIDialogBase>();
            if (dialog) dialog->Init(*this);
            else made->GetScene().Destroy(*made);
        }
    }
    if (!dialog) platform::Logger::Error("Missing custom dialog " + resource);
    return dialog;
}
