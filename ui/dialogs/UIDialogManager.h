#pragma once

#include "core/host/Defines.h"
#include "platform/events/Event.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

class UI;
class UIDialogBase;
class UIDialogGeneric;

// Every question and message goes through here: callers queue set-up records and the manager
// shows one dialog at a time, in queue order, taking the next record once the shown dialog
// has finished closing. The generic dialog is one persistent object; every other dialog is
// made from its template when its record comes up and destroyed once it has closed.
// Main thread only.
class UIDialogManager {
public:
    using DialogResult = LGF::Defines::DialogResult;
    using DialogCallback = std::function<void(DialogResult)>;

    enum class DialogIds : int { NONE = 0, GDPR_AGE_CONSENT = 2, GDPR_ADVERTISING_CONSENT = 3 };

    // A part whose flag is set is a term and is translated; otherwise it shows as written.
    enum class LocaliseFlags : int { NONE = 0, TITLE = 1, MESSAGE = 2, BUTTONS = 4, ALL = 7 };
    static bool Has(LocaliseFlags flags, LocaliseFlags flag) { return (int(flags) & int(flag)) != 0; }

    enum class DialogStateChange : int { DIALOGS_UP = 0, DIALOGS_CLEARED = 1 };

    struct UIDialogSetupBase {
        virtual ~UIDialogSetupBase() = default;
        DialogIds id = DialogIds::NONE;
        std::string title;
        DialogCallback action;
        bool showDarkness = true;
        LocaliseFlags m_localiseFlags = LocaliseFlags::ALL;
    };

    // A dialog made from the named object template.
    struct UIDialogSetupCustom : UIDialogSetupBase {
        std::string customDialog;
    };

    explicit UIDialogManager(UI& ui);
    ~UIDialogManager();
    UIDialogManager(const UIDialogManager&) = delete;
    UIDialogManager& operator=(const UIDialogManager&) = delete;

    // Makes the persistent generic dialog from its template under the screen canvas.
    void Init(const std::string& genericDialogTemplate);

    void QueueDialog(std::unique_ptr<UIDialogSetupBase> setup);
    void ShowDialogGeneric(const std::string& title, const std::string& body, DialogCallback action,
                           const std::string& button0, const std::string& button1 = {}, const std::string& button2 = {},
                           LocaliseFlags localise = LocaliseFlags::ALL, bool showTopBar = false);
    void ShowDialogOk(const std::string& title, const std::string& body, DialogCallback action,
                      LocaliseFlags localise = LocaliseFlags::ALL);
    void ShowDialogYesNo(const std::string& title, const std::string& body, DialogCallback action,
                         LocaliseFlags localise = LocaliseFlags::ALL, bool showTopBar = false);
    void ShowConsentDialog(int variation, bool isFirstTime, DialogCallback action);
    void ShowNotificationsDialog(const std::string& title, int notificationId, bool isFirstPrompt);
    void ShowCustomDialog(const std::string& customAsset, const std::string& titleText, DialogCallback action);
    platform::Routine CoShowCustomDialog(std::string customAsset, std::string titleText, DialogCallback action);
    void ShowWaitingBlocker(bool inProgress);

    bool IsDialogUp() const;
    platform::Routine CoWaitForDialogClose();
    // A dialog's hide has finished: the next record comes up.
    void NotifyDialogComplete();

    platform::EventToken RegisterOnDialogStateChange(std::function<void(DialogStateChange)> callback);
    void UnregisterOnDialogStateChange(platform::EventToken token);
    void OnInitComplete();
    int GetNumDialogsOnStack() const { return static_cast<int>(m_dialogStack.size()); }

    UIDialogBase* CurrentDialog() const;
    UIDialogGeneric* GenericDialog() const;
    UI& Ui() const { return m_ui; }

    // Whether the host has finished loading; records queued before then wait.
    void SetHostReadyCheck(std::function<bool()> isReady) { m_isHostReady = std::move(isReady); }

    platform::Event<DialogStateChange> OnDialogStateChange;

private:
    bool PopDialog();
    void AddToTopOfStack(std::unique_ptr<UIDialogSetupBase> setup);
    // The dialog for a record, set up and showing; none when it could not be made.
    UIDialogBase* MakeDialog(UIDialogSetupBase& setup);
    UIDialogBase* MakeFromTemplate(const std::string& resource);
    bool IsCurrentWaitingDialog() const;

    UI& m_ui;
    platform::Ref<UIDialogBase> m_currentDialog;
    platform::Ref<UIDialogGeneric> m_dialogGeneric;
    std::deque<std::unique_ptr<UIDialogSetupBase>> m_dialogStack;
    // The record of the dialog showing now; it lives until the next record is taken.
    std::unique_ptr<UIDialogSetupBase> m_shownRecord;
    std::function<bool()> m_isHostReady;
};
