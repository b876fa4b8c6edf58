// The host of an editing screen: the host window with loading and saving
// through hooks, the close query with its Save / Abort / Cancel choice,
// automatic saving when a page is left (when the settings ask for it), the
// Edit and View actions and menus, and the record messages passed on to
// the current page (not on a read-only host, except Detail).
//
//     class TfrmMyOptions : public TfrmDataEntryControl {
//         bool LoadData() override { ... }             // False: "Unable to load the data"
//         bool InternalSaveData() override { ... }
//         void CreateGuideClass() override { TfrmDataEntryControl::CreateGuideClass(); ...pages... }
//         void SetChildMenuState(HostPage* page) override { ... }
//         std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() override { ... }
//     };
//     host->Execute(uniqueId, module, 0);
#pragma once

#include <QMenu>
#include <memory>

#include "dataentry/custom_control.h"

namespace Ui {
class TfrmDataEntryControl;
}

class TfrmDataEntryControl : public TfrmCustomControl
{
    Q_OBJECT

public:
    TfrmDataEntryControl(QWidget* AOwner, int iMainHeight, int iMainWidth);
    ~TfrmDataEntryControl() override;

    // Keeps the id and the jump message, loads the data (please-wait
    // meanwhile) and shows the start page; on a failed load closes the host
    // and says "Unable to load the data".
    virtual bool Execute(const QString& sUniqueID, QObject* LocalData, int JumpReturnMsgID);
    bool SaveData(bool SavingOnPreview) { return FLogic->SaveData(SavingOnPreview); }
    bool OkToJump() { return FLogic->OkToJump(); }
    void ReturnFromJump() { FLogic->ReturnFromJump(); }
    virtual void DuplicateChildForm(bool bDupChildren, const QString& sNewTitle, const QString& strRecGuid)
    {
        FLogic->DuplicateChildForm(bDupChildren, sNewTitle, strRecGuid);
    }
    void DeleteForm(int iGuideIndex, int iFormIndex) { FLogic->DeleteForm(iGuideIndex, iFormIndex); }
    void DestroyOneForm(int FormIndex) { FLogic->DestroyOneForm(FormIndex); }
    void DestroySetOfForms(const QList<TFormClass>& ChildForms) { FLogic->DestroySetOfForms(ChildForms); }
    void AddFormNameToGuide(int iFormNum, const QString& sFormTitle, bool bAddToAllFormList, int Category,
                            int InsertIndex)
    {
        FLogic->AddFormNameToGuide(iFormNum, sFormTitle, bAddToAllFormList, Category, InsertIndex);
    }
    void DeleteFormNameFromGuide(int iFormNum) { FLogic->DeleteFormNameFromGuide(iFormNum); }
    void SetMenuState() { FLogic->SetMenuState(); }
    int MenuState() const { return FLogic->MenuState(); }
    void SetMenuStateValue(int state) { FLogic->SetMenuStateValue(state); }
    void SetGuideType(int type) { FLogic->SetGuideType(type); }
    const QString& UniqueID() const { return FLogic->UniqueID(); }
    int LastPreviewPosition() const { return FLogic->LastPreviewPosition(); }
    void SetLastPreviewPosition(int value) { FLogic->SetLastPreviewPosition(value); }
    // The main window calls it before a report run.
    virtual void DoBeforePrinting() { }
    // The object the host works for (the report module in option hosts).
    virtual QObject* GetMainModuleObject() const { return FModule; }

    // The Edit and View menus the main window shows while the host is
    // active.
    QMenu* EditMenu() const { return mnuEdit.get(); }
    QMenu* ViewMenu() const { return mnuView.get(); }
    QList<QAction*> GetActionList() override;
    QAction* Action(const QString& name) const;

    // ---- hooks
    void CreateGuideClass() override;
    HostPage* GetChildForm(int Index) override { return FLogic->CreateChildForm(Index); }

protected:
    bool HandleWindowMessage(int Message, qintptr WParam, qintptr LParam) override;
    void FocusPage(HostPage* Page) override;
    // WM_SYNCVIEWMENUSHOWGUIDE: 1 checks the Input Guide action, 0 clears
    // it, any other value leaves it.
    void WMSyncViewMenuShowGuide(qintptr WParam);

    std::unique_ptr<Ui::TfrmDataEntryControl> ui2;
    std::unique_ptr<QMenu> mnuEdit;
    std::unique_ptr<QMenu> mnuView;
    QPointer<QObject> FModule;

private:
    void createMenus();
    void performOnFocus(const char* slot);
    void acViewInputGuideExecute(bool checked);
};
