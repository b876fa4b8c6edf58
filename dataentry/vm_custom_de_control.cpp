/*
 * Ties one report module to the host window and routes commands to it, to the active page or to
 * the main window. LoadData creates the module through CreateMainModule, which has to register it
 * with SetMainModule; after that SetModified stamps it on a change and InternalSaveData writes it
 * out. Preview and the loan calculator leave as messages to the main window. The loan calculator's
 * data calls go the other way, to the active child page, and do nothing when that page does not
 * implement ILdLoanCalcPage.
 */
#include "dataentry/vm_custom_de_control.h"

#include <QPushButton>

#include "dataentry/data_entry_texts.h"
#include "platform/ui/window_messages.h"

// The actions looked up by name here are used without a null check, so each must already exist
// once the base constructor has run. removeAction takes a command off the menu only; the action
// itself lives on, so it can still get its hints below and be switched by SetChildMenuState.
TfrmVmCustomDEControl::TfrmVmCustomDEControl(QWidget* AOwner, int iMainHeight, int iMainWidth,
                                             TVmLocalDatabaseFile* Database)
    : TfrmDataEntryControl(AOwner, iMainHeight, iMainWidth), DEControl_VmDbConn(Database)
{
    // The option screens keep the record commands off their menus.
    for (const char* name :
         {"acEditRepeatLastNumber", "acEditDeleteLine", "acEditInsertLine", "acEditDetail", "acEditNotes"})
        mnuEdit->removeAction(Action(QLatin1String(name)));
    for (const char* name : {"acViewCalc", "acViewLoanCalculator"})
        mnuView->removeAction(Action(QLatin1String(name)));
    const QList<QPair<const char*, QString>> hints = {{"acEditRepeatLastNumber", DataEntryTexts::kHintRepeat},
                                                      {"acEditDeleteLine", DataEntryTexts::kHintDeleteLine},
                                                      {"acEditInsertLine", DataEntryTexts::kHintInsertLine},
                                                      {"acEditDetail", DataEntryTexts::kHintDetail},
                                                      {"acEditNotes", DataEntryTexts::kHintNotes},
                                                      {"acPreview", DataEntryTexts::kHintPreview}};
    for (const auto& [name, hint] : hints) {
        QAction* action = Action(QLatin1String(name));
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    // The window is the action's parent, so Qt frees it with the window. It is put on no menu
    // here; GetActionList appends it to the base's list.
    acViewLoanCalc = new QAction(DataEntryTexts::kAcLoanCalc, this);
    acViewLoanCalc->setObjectName(QStringLiteral("acViewLoanCalc"));
    addAction(acViewLoanCalc);
    connect(acViewLoanCalc, &QAction::triggered, this, [this] { SendToMainWindow(DEM_LOANCALC); });
    connect(Action(QStringLiteral("acPreview")), &QAction::triggered, this, [this] { SendToMainWindow(DEM_PREVIEW); });
}

TfrmVmCustomDEControl::~TfrmVmCustomDEControl() = default;

void TfrmVmCustomDEControl::SetUpHostWindow(const QString& Name, int MenuState, int GuideType, const QString& Caption,
                                            bool HideYearButtons)
{
    setObjectName(Name);
    SetMenuStateValue(MenuState);
    SetGuideType(GuideType);
    setWindowTitle(Caption);
    // False leaves the buttons as they are and does not show them again, so a later call cannot
    // undo an earlier hiding.
    if (!HideYearButtons)
        return;
    for (const char* name : {"btnPrevYr", "btnNextYr", "btnReturn"}) {
        if (auto* button = findChild<QPushButton*>(QLatin1String(name)))
            button->hide();
    }
}

QList<QAction*> TfrmVmCustomDEControl::GetActionList()
{
    QList<QAction*> actions = TfrmDataEntryControl::GetActionList();
    if (acViewLoanCalc)
        actions << acViewLoanCalc;
    return actions;
}

bool TfrmVmCustomDEControl::Execute(const QString& sUniqueID, QObject* LocalData, int JumpReturnMsgID)
{
    return TfrmDataEntryControl::Execute(sUniqueID, LocalData, JumpReturnMsgID);
}

// A module that is already set is kept, so loading again does not replace it.
bool TfrmVmCustomDEControl::LoadData()
{
    if (!GetMainModule())
        CreateMainModule();
    return true;
}

// Without a module the save answers false, so it is not taken for done.
bool TfrmVmCustomDEControl::InternalSaveData()
{
    TVmCustomModuleBase* module = GetMainModule();
    return module && module->SaveToDatabase();
}

TVmCustomModuleBase* TfrmVmCustomDEControl::GetMainModule() const
{
    return FMainModule;
}

// Only pointers are stored. TVmCustomModuleBase is no QObject, so the cast goes across to the
// concrete class's other base and leaves FModule null if it has none. Both pointers change
// together here; setting one alone would let them disagree.
void TfrmVmCustomDEControl::SetMainModule(TVmCustomModuleBase* NewModule)
{
    FMainModule = NewModule;
    FModule = dynamic_cast<QObject*>(NewModule);
}

void TfrmVmCustomDEControl::SetModified(QObject* Sender)
{
    // The stamp lies five seconds back: a change at 12:00:10 is recorded as 12:00:05. It is made
    // before the base handles the change.
    if (TVmCustomModuleBase* module = GetMainModule())
        module->UpdateLastModifiedDateTime(-5);
    TfrmDataEntryControl::SetModified(Sender);
}

void TfrmVmCustomDEControl::SetChildMenuState(HostPage* AForm)
{
    if (!AForm)
        return;
    const QList<QPair<int, const char*>> actions = {{mcDetail, "acEditDetail"},
                                                    {mcNotes, "acEditNotes"},
                                                    {mcDeleteLine, "acEditDeleteLine"},
                                                    {mcInsertLine, "acEditInsertLine"}};
    // Each code starts from its action's present state, so one that ApplyPageMenuCodes leaves
    // alone keeps it instead of being switched off.
    QHash<int, bool> states;
    for (const auto& [code, name] : actions)
        states.insert(code, Action(QLatin1String(name))->isEnabled());
    ApplyPageMenuCodes(AForm->GetMenuEnabled(), AForm->GetMenuDisabled(), states);
    for (const auto& [code, name] : actions)
        Action(QLatin1String(name))->setEnabled(states.value(code));
}

void TfrmVmCustomDEControl::GetActiveLoanCalcDetail(QString& LoanTitle, TClientDataSet*& cdsPayments, int DefaultYear)
{
    // Both outputs are reset first, so a caller gets an empty title and nullptr, not old values,
    // when no active page offers the interface.
    LoanTitle.clear();
    cdsPayments = nullptr;
    if (auto* page = dynamic_cast<ILdLoanCalcPage*>(FLogic->ActiveChildForm()))
        page->GetActiveLoanCalcDetail(LoanTitle, cdsPayments, DefaultYear);
}

void TfrmVmCustomDEControl::SetLoanCalcParameters(const QVariantMap& Parameters)
{
    if (auto* page = dynamic_cast<ILdLoanCalcPage*>(FLogic->ActiveChildForm()))
        page->SetLoanCalcParameters(Parameters);
}

void TfrmVmCustomDEControl::PasteLoanCalcDetail(TClientDataSet* cdsPayments)
{
    if (auto* page = dynamic_cast<ILdLoanCalcPage*>(FLogic->ActiveChildForm()))
        page->PasteLoanCalcDetail(cdsPayments);
}
