// The options dialog of Tools, Options: a tree of pages on the left, the
// selected page on the right, OK, Cancel and Help.  A child window of the
// main window; the main window keeps one at a time.  The rules live in
// OptionsDialogLogic; the pages in TfrmOptionsVMDetail's descendants.
//
//     auto* options = new TfrmOptions(mainWindow, environment, vars);
//     site.AddChildWindow(options);
//     options->Execute(database);          // nullptr without an open database
#pragma once

#include <QWidget>
#include <memory>

#include "shell/frm_options_vm_detail.h"
#include "shell/options_dialog_logic.h"

namespace Ui {
class TfrmOptions;
}

class QTreeWidget;
class QTreeWidgetItem;
class TVM_Vars;

class TfrmOptions : public QWidget, public OptionsDialogView
{
    Q_OBJECT

public:
    // MainWindow receives the dialog's menu states.
    TfrmOptions(QWidget* MainWindow, const OptionsPageEnvironment& Environment, TVM_Vars& Vars,
                QWidget* parent = nullptr);
    ~TfrmOptions() override;

    void Execute(TVmLocalDatabaseFile* Database);
    OptionsDialogLogic& Logic() { return *FLogic; }
    QTreeWidget* tvOptions() const;
    // The tree's texts in order.
    QStringList PageTitles() const;
    TfrmOptionsVMDetail* ShownPage() const;
    // Selects the page as a click in the tree would; False when the user
    // stayed on the current page.
    bool SelectPage(int Node);
    void btnOKClick();
    void btnCancelClick();

    // ---- OptionsDialogView
    OptionsPage* CreatePage(OptionsPageKind Kind, const QString& Title) override;
    void ShowPage(OptionsPage* Page) override;
    void HidePage(OptionsPage* Page) override;
    void SelectTreeNode(int Node) override;
    void SetHelpContext(int HelpContext) override;
    void SendMenuState(int State) override;
    void CloseWindow() override;
    void UnlockSetupDB() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void tvOptionsChange(QTreeWidgetItem* current);

    std::unique_ptr<Ui::TfrmOptions> ui;
    QWidget* FMainWindow;
    OptionsPageEnvironment FEnvironment;
    TVM_Vars& FVars;
    TVmLocalDatabaseFile* FVMDatabase = nullptr;
    std::unique_ptr<OptionsDialogLogic> FLogic;
    bool FSelecting = false;
};
