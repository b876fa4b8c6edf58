// A detail window: a page shown as a modal window of its own, with its
// own tool bar and actions, to edit the detail rows behind one grid cell.
// A concrete window puts its grids into ClientArea(), fills itself in
// InitializeDetailForm and says in IsDetailModified whether it changed
// anything; it closes with mrOk when it did, mrCancel otherwise.
//
//     auto* form = new TfrmMyDetail(nullptr);
//     form->InitializeDetailForm(&cdsMaster, &cdsDetail, false, "Payments");
//     if (ShowModalForm(form) == mrOk) ...
#pragma once

#include <QList>
#include <QPointer>
#include <QToolBar>
#include <memory>

#include "dataentry/custom_toolbar.h"
#include "dataentry/data_entry_child.h"

namespace Ui {
class TfrmDtlDataEntryChild;
}

class TDataSet;

class TfrmDtlDataEntryChild : public TfrmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmDtlDataEntryChild(QWidget* AOwner = nullptr);
    ~TfrmDtlDataEntryChild() override;

    // Where the window's messages to the main window go.
    void SetMainWindow(QObject* mainWindow) { FMainWindow = mainWindow; }
    QObject* MainWindow() const { return FMainWindow; }
    QWidget* ClientArea() const;

    virtual void DeleteAllDetail();
    virtual QString GetDeleteAllPrompt() const;
    // Leaving the window: when its close query passes, stops editing,
    // packs blank records, calls OnExitForm and sets the result (mrOk when
    // the detail changed); answers IsDetailModified.
    virtual bool ExitForm();
    virtual std::unique_ptr<TfrmCustomToolbar> CreateToolbarForm();
    virtual QList<QAction*> GetToolbarActionList();
    virtual void InitializeDetailForm(TDataSet* cdsMstr, TDataSet* cdsDtl, bool bReadOnly, const QString& caption) { }
    virtual bool IsDetailModified() { return false; }
    void SetAllReadOnly() override;
    void AssignChildToolbars(const QList<QToolBar*>& AList);
    // Makes the tool bar form and docks its bars (once).
    void EnsureToolbars();
    QAction* Action(const QString& name) const;
    bool DeletedAllDetail() const { return FDeletedAllDetail; }
    void SetPackOnExit(bool value) { FPackOnExit = value; }
    void SetOnExitForm(std::function<void(QObject*)> handler) { FOnExitForm = std::move(handler); }

    // Not used on their own: a detail window is not docked in a host.
    void SetOneTableSize(QObject*, int) override { }
    void SetOneTableProperties(QObject*, int, TNotifyEvent) override { }
    QWidget* GetMainControl() override { return nullptr; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void setButtonsEnabled(bool enabled);
    void acDeleteAllExecute();

    std::unique_ptr<Ui::TfrmDtlDataEntryChild> ui;
    int iCallerFlag = 0;
    bool FExiting = false;
    std::function<void(QObject*)> FOnExitForm;
    bool FPackOnExit = true;
    bool FDeletedAllDetail = false;
    std::unique_ptr<TfrmCustomToolbar> FToolbarForm;
    int FChildToolbarStartLeft = 0;
    int FChildToolbarCurrentLeft = 0;
    QPointer<QObject> FMainWindow;
    bool FToolbarsMade = false;
};
