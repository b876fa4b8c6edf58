// The host window of every report-option, preview and design screen: a
// guide of page buttons in categories on the left, one page at a time in
// the main area with its title and counter "Page 2 of 5", and Close,
// Return, Previous and Next buttons below.  The rules live in
// HostController; this window draws them and holds the pages.
//
//     class TfrmMyHost : public TfrmDataEntryControl {
//         void CreateGuideClass() override {
//             TfrmDataEntryControl::CreateGuideClass();
//             const int cat = AddCategory("Options", GetGuideCategoryColor(), GetGuideCategoryGradientColor());
//             Guide()->SetOneForm(Guide()->GetMaxForms(), Guide()->AllCount(), "Farms", cat,
//                                 FormClass<TfrmFarms>(), 127, QString());
//         }
//         ...
//     };
//     auto* host = new TfrmMyHost(mainWindow, workHeight, workWidth);
//     mdiArea->addSubWindow(host);
//     host->Execute(id, nullptr, 0);
//
// Page Down and Page Up (without Shift, Ctrl or Alt) move to the next and
// previous page from anywhere in the window.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "dataentry/custom_toolbar.h"
#include "dataentry/host_controller.h"
#include "dataentry/host_view.h"
#include "platform/ui/child_close_query.h"

namespace Ui {
class TfrmCustomControl;
}

class CategoryButtons;
class QLabel;
class QPushButton;
class QScrollArea;
class QSplitter;
class QToolBar;
class TfrmDataEntryChild;

class TfrmCustomControl : public QWidget, public HostView, public ChildCloseQuery
{
    Q_OBJECT

public:
    // AOwner: the main window, which receives the host's messages; the work
    // area it gives its child windows.
    TfrmCustomControl(QWidget* AOwner, int iMainHeight, int iMainWidth);
    ~TfrmCustomControl() override;

    HostController& Logic() { return *FLogic; }
    const HostController& Logic() const { return *FLogic; }
    TGuideList* Guide() const { return FLogic->GuideList(); }

    // ---- the Part's operations
    int AddCategory(const QString& sCaption, const QColor& Color, const QColor& GradientColor);
    void InitFormControl(int DefaultStartFormNumber) { FLogic->InitFormControl(DefaultStartFormNumber); }
    void MoveToFormInGuide(int iFormNum) { FLogic->MoveToFormInGuide(iFormNum); }
    void SetFormName(int iFormNum, const QString& sNewTitle) { FLogic->SetFormName(iFormNum, sNewTitle); }
    QString GetFormNameFromGuide(int iFormNum) const { return FLogic->GetFormNameFromGuide(iFormNum); }
    QString GetChildFormCaption() const { return FLogic->GetChildFormCaption(); }
    QString GetChildFormClassName() const { return FLogic->GetChildFormClassName(); }
    void HideFormInList(TFormClass FormClass, const QString& strRecGuid)
    {
        FLogic->HideFormInList(FormClass, strRecGuid);
    }
    void ShowFormInList(TFormClass FormClass, int Category, const QString& strRecGuid, int InsertIndex)
    {
        FLogic->ShowFormInList(FormClass, Category, strRecGuid, InsertIndex);
    }
    void SetJumpFormInfo(TFormClass clsJumpForm, const QString& sItemName, int iJumpMsg)
    {
        FLogic->SetJumpFormInfo(clsJumpForm, sItemName, iJumpMsg);
    }
    void SetReturnName(const QString& sReturn) { FLogic->SetReturnName(sReturn); }
    QStringList DumpFormInfo(const QString& sMsg) const { return FLogic->DumpFormInfo(sMsg); }
    int CurrentFormNumber() const { return FLogic->CurrentFormNumber(); }
    TfrmDataEntryChild* ActiveChildForm() const;
    int MainAppHeight() const { return FiMainAppHeight; }
    int MainAppWidth() const { return FiMainAppWidth; }
    QWidget* MainWindow() const { return FMainWindow; }

    // The host's tool bars, their buttons bound to the host's actions.
    QList<QToolBar*> GetToolbarList();
    QList<QToolBar*> ToolbarList() const { return FToolbarList; }
    // The tool bar form of the concrete host; nullptr: none.
    virtual std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm() = 0;
    virtual QList<QAction*> GetActionList() { return {}; }

    bool ReadOnly() const { return GetReadOnly(); }
    virtual void SetReadOnly(bool Value) { FReadOnly = Value; }
    // Marks the host's data as changed (the pages' modify event).
    virtual void SetModified(QObject* Sender);
    bool Modified() const { return FLogic->Modified(); }

    void SetMessageSink(MessageSink* sink) { FMessages = sink; }
    // Answers the close dialog in place of the user (tests).
    void SetCloseDialogRunner(std::function<TCloseDEAction()> runner) { FCloseDialog = std::move(runner); }
    bool GuideVisible() const;
    // The width the guide is shown in.
    int GuideWidth() const;

    // Widgets, for the window's users and tests.
    CategoryButtons* GuideButtons() const;
    QPushButton* NextButton() const;
    QPushButton* PrevButton() const;
    QPushButton* CloseButton() const;
    QPushButton* ReturnButton() const;
    QLabel* HeaderLabel() const;
    QLabel* PageLabel() const;
    QWidget* PageArea() const;
    // Closes the window (its frame in the main window's child area).
    void CloseHost();

    // ---- HostView
    HostPage* CreatePage(TFormClass FormClass, const QString& RecGuid) override;
    void ReleasePage(HostPage* Page) override;
    void ShowPage(HostPage* Page) override;
    void HidePage(HostPage* Page) override;
    void FocusPage(HostPage* Page) override;
    void ApplyPageScrollRanges(HostPage* Page) override;
    void GuideChanged() override;
    void GuideSelectionChanged() override;
    void SetNavigation(bool NextEnabled, bool PrevEnabled) override;
    void SetPageTitles(const QString& Counter, const QString& Header) override;
    QString Caption() const override { return windowTitle(); }
    void SetCaption(const QString& Caption) override { setWindowTitle(Caption); }
    void SetHelpContext(int HelpContext) override { setProperty("HelpContext", HelpContext); }
    void SetReturnButton(const QString& Caption) override;
    bool IsShowing() const override { return isVisible(); }
    void CloseWindow() override { CloseHost(); }
    bool DetailWindowActive() const override;
    void LockDrawing() override;
    void UnlockDrawing() override;
    void ProcessPendingMessages() override;
    void ShowPleaseWait() override;
    void HidePleaseWait() override;
    void ResizeHost() override;
    qintptr SendToMainWindow(int Message, qintptr WParam = 0, qintptr LParam = 0) override;
    void PostToMainWindow(int Message, qintptr WParam = 0, qintptr LParam = 0) override;
    TCloseDEAction RunCloseDialog() override;
    MessageSink& Messages() override;
    void PerformShowGuide(int Show) override;
    HostPage* GetChildForm(int Index) override { return nullptr; }
    int GetStartFormNum() override { return FLogic->GetStartFormNum(); }
    bool GetReadOnly() const override { return FReadOnly; }
    bool AutoSaveEnabled() const override;
    bool ShowInputGuide() const override;

    // ---- ChildCloseQuery
    bool BeforeCloseQuery() override { return FLogic->BeforeCloseQuery(); }
    void BeforeClose() override { FLogic->BeforeClose(); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Messages the host handles; True when handled.
    virtual bool HandleWindowMessage(int Message, qintptr WParam, qintptr LParam);
    // The guide's splitter opened (True) or closed.
    virtual void GuideShown(bool Shown) { }
    // Closing this host closes the other hosts of the main window (each
    // asking about its own unsaved edits).
    void CloseOtherHosts();
    static TfrmDataEntryChild* PageWidget(HostPage* Page);

    std::unique_ptr<Ui::TfrmCustomControl> ui;
    std::unique_ptr<HostController> FLogic;
    QPointer<QWidget> FMainWindow;
    int FiMainAppHeight = 0;
    int FiMainAppWidth = 0;
    int FiSBOrigHorz = 0;
    int FiSBOrigVert = 0;
    std::unique_ptr<TfrmCustomToolbar> FToolbarForm;
    QList<QToolBar*> FToolbarList;
    bool FReadOnly = false;
    bool FClosingAsOther = false;
    bool FClosed = false;
    int FLockDepth = 0;
    MessageSink* FMessages = nullptr;
    std::function<TCloseDEAction()> FCloseDialog;
    bool FToolbarFormMade = false;
};
