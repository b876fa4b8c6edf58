// The base of every page of a host window: it owns the dressers that build
// and run its editable grids, starts and stops their editing around show
// and close, and answers the framework's record messages (insert, delete,
// detail, repeat last number) on the grid that has the focus.
//
//     class TfrmFarmsPage : public TfrmDataEntryChild {
//         Q_OBJECT
//     public:
//         explicit TfrmFarmsPage(QWidget* owner) : TfrmDataEntryChild(owner) {
//             ui.setupUi(this);
//             AddDresser(std::make_unique<TFarmDresser>(this), ui.grdFarms);
//         }
//         void SetOneTableProperties(QObject*, int, OnModify) override { ...InitDresser, BuildFields... }
//         void SetOneTableSize(QObject*, int) override { ...SetGridHeightProperty(-1)... }
//         QWidget* GetMainControl() override { return ui.grdFarms; }
//     };
//
// A host creates its pages through their form class (form_class.h), docks
// them with InitFormWithParent and hides, not frees, a page it leaves.
#pragma once

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "dataentry/host_page.h"

class MessageSink;
class TVirtualDresser;
class TfrmDataEntryControl;

class TfrmDataEntryChild : public QWidget, public HostPage
{
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TfrmDataEntryChild(QWidget* AOwner = nullptr);
    ~TfrmDataEntryChild() override;

    // ---- HostPage
    void BeforeShow() override;
    void AfterShow() override { }
    void BeforeClose() override;
    bool BeforeCloseQuery() override;
    void AfterClose() override { }
    bool CloseQuery() override;
    bool CloseQueryStatus() const override { return FCloseQueryStatus; }
    bool DoneBeforeShow() const override { return FDoneBeforeShow; }
    bool ShowingDetail() const override { return FShowingDetail; }
    void SetShowingDetail(bool value) override { FShowingDetail = value; }
    void SetAllTableModifiedFlags(bool bState) override;
    void SetAllReadOnly() override;
    QString PageClassName() const override;
    QSet<int> GetMenuEnabled() const override { return {}; }
    QSet<int> GetMenuDisabled() const override { return {}; }
    qintptr PerformMessage(int message, qintptr wParam, qintptr lParam) override;

    // ---- docking and sizes
    virtual void InitFormWithParent(QWidget* Sender, QWidget* ParentControl, TNotifyEvent OnModifyEvent);
    virtual void SetUniqueID(const QString& Value) { FUniqueID = Value; }
    const QString& UniqueID() const { return FUniqueID; }
    virtual void SizeForm(QObject* Sender);
    void SetAllTableSizes(QObject* Sender);
    void SetAllTableProperties(QObject* Sender, TNotifyEvent OnModifyEvent);
    virtual void SetOneTableSize(QObject* Sender, int iWhichTable) = 0;
    virtual void SetOneTableProperties(QObject* Sender, int iWhichTable, TNotifyEvent OnModifyEvent) = 0;
    // The control to focus first.
    virtual QWidget* GetMainControl() = 0;
    int HorzRange() const { return FiSBHorzRange; }
    int VertRange() const { return FiSBVertRange; }
    void SetShowScrollBars(bool value) { FShowScrollBars = value; }

    // ---- grids
    // Registers a dresser and its grid control; answers its index.  The
    // page owns the dresser; the grid stays a child of the page.
    int AddDresser(std::unique_ptr<TVirtualDresser> ADresser, QWidget* ADresserControl);
    int DresserCount() const { return int(FDresserList.size()); }
    TVirtualDresser* Dresser(int index) const;
    QWidget* DresserGrid(int index) const;
    virtual bool StopAllTableEditing(bool bForceStop);
    virtual void StartAllTableEditing();
    virtual void OkToStartEditing(int iWhichTable);
    bool DataModified() const;
    // The dresser of the grid that has the focus; the only one when the
    // page has one; nullptr when the focus is in no grid.
    TVirtualDresser* GetActiveTableDresser() const;
    void PackRecords();
    void EnableLinkedDetailDressers();
    void DisableLinkedDetailDressers();
    void UpdateDresserDetailProtection(const QString& FieldName);
    bool InTableEditing() const { return FInTableEditing; }

    // ---- the host
    QWidget* GetDEControl() const { return FMainDEControl; }
    void SetDEControl(QWidget* aDEControl) { FMainDEControl = aDEControl; }
    // The host as a data-entry host; raises when the page has none.
    TfrmDataEntryControl* DataEntryControl() const;
    void DuplicateForm(bool bDupChildren, const QString& sNewTitle, const QString& strRecGuid);
    // The modify event the host gave: marks the host's data as changed.
    void NotifyModified();
    // Where the page's message boxes go (its host's sink by default).
    void SetMessageSink(MessageSink* sink) { FMessages = sink; }
    MessageSink& Messages() const;

    // The form's own close query (a page refuses here to keep the user).
    virtual bool FormCloseQuery() { return true; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Message handlers of the page.
    virtual void DEMShowDetail();
    virtual void DEMDeleteRecord();
    virtual void DEMInsertRecord();
    virtual void TMRepeatNumber();

    int FiSBHorzRange = -1;
    int FiSBVertRange = -1;
    bool FDoneBeforeShow = false;
    bool FInTableEditing = false;
    std::vector<std::unique_ptr<TVirtualDresser>> FDresserList;
    QList<QPointer<QWidget>> FDresserGridList;
    QPointer<QWidget> FMainDEControl;
    bool FShowingDetail = false;
    bool FFormHasShown = false;
    bool FShowScrollBars = false;
    TNotifyEvent FOnModifyEvent;
    QString FUniqueID;
    bool FCloseQueryStatus = true;
    MessageSink* FMessages = nullptr;
};
