/*
 * Runs the editable grids of one page inside a host window. AddDresser registers dressers and
 * grids in two parallel lists, and the shared index is what the per-table virtual methods receive.
 * A host docks the page with InitFormWithParent, which sets up the tables; BeforeShow starts
 * editing, CloseQuery ends it and asks the form, and BeforeClose packs the records. Record
 * commands arrive as window messages in event and act on the dresser that GetActiveTableDresser
 * picks from the keyboard focus. Changes travel back to the host through NotifyModified.
 */
#include "dataentry/data_entry_child.h"

#include <QLayout>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QScopeGuard>

#include "dataentry/data_entry_control.h"
#include "dataentry/data_entry_texts.h"
#include "dataentry/virtual_dresser.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field_value.h"
#include "platform/system/message_sink.h"
#include "platform/ui/window_messages.h"

namespace {
// Sets the page's showing-detail flag for the scope of a record operation.
class ShowingDetailScope
{
public:
    // The old flag is read before the body sets the new one, and the destructor puts that old
    // value back. A scope opened inside another therefore leaves the flag set until the outer one
    // ends, and early returns restore it too.
    explicit ShowingDetailScope(HostPage& page) : m_page(page), m_was(page.ShowingDetail())
    {
        m_page.SetShowingDetail(true);
    }
    ~ShowingDetailScope() { m_page.SetShowingDetail(m_was); }
    ShowingDetailScope(const ShowingDetailScope&) = delete;
    ShowingDetailScope& operator=(const ShowingDetailScope&) = delete;

private:
    HostPage& m_page;
    bool m_was;
};

// Containers of other controls stay enabled on a read-only page, so their
// grids keep scrolling.
bool isPanel(const QWidget* widget)
{
    // The exact class is compared, not inheritance: QLabel derives from QFrame, for example, but
    // must not count as a panel. A container of any other class, including a subclass of these
    // three, is disabled together with its children.
    const QMetaObject* meta = widget->metaObject();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject ||
        meta == &QGroupBox::staticMetaObject;
}
} // namespace

TfrmDataEntryChild::TfrmDataEntryChild(QWidget* AOwner) : QWidget(AOwner)
{
    // An owner counts as the host only when it is a data-entry control; otherwise the host stays
    // null until InitFormWithParent or SetDEControl gives one.
    if (qobject_cast<TfrmDataEntryControl*>(AOwner))
        FMainDEControl = AOwner;
    // A child widget paints its own Window colour only with auto-fill on; without it the palette
    // set below would not show.
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(0xF7, 0xFA, 0xFF)); // $FFFAF7
    setPalette(back);
}

TfrmDataEntryChild::~TfrmDataEntryChild()
{
    // The dressers go first, while the page's other members and its child grids still exist.
    FDresserList.clear();
}

QString TfrmDataEntryChild::PageClassName() const
{
    return QString::fromLatin1(metaObject()->className());
}

// Looks for a sink in three steps: the page's own, then the host's, then one screen sink shared by
// all pages that have neither.
MessageSink& TfrmDataEntryChild::Messages() const
{
    static WidgetMessageSink screen;
    if (FMessages)
        return *FMessages;
    if (auto* host = qobject_cast<TfrmDataEntryControl*>(FMainDEControl.data()))
        return host->Messages();
    return screen;
}

// ---- show and close

void TfrmDataEntryChild::BeforeShow()
{
    FDoneBeforeShow = true;
    StartAllTableEditing();
}

bool TfrmDataEntryChild::BeforeCloseQuery()
{
    return StopAllTableEditing(true);
}

// After a CloseQuery that has already ended the editing, the unforced stop returns at once. It
// does its work when the page is closed without having been asked.
void TfrmDataEntryChild::BeforeClose()
{
    PackRecords();
    StopAllTableEditing(false);
    FDoneBeforeShow = false;
}

bool TfrmDataEntryChild::CloseQuery()
{
    // Editing is ended before the form is asked, so FormCloseQuery sees the state after the grids
    // have stopped. If BeforeCloseQuery refuses, the form is not asked at all. The answer is kept
    // for CloseQueryStatus.
    FCloseQueryStatus = BeforeCloseQuery() && FormCloseQuery();
    return FCloseQueryStatus;
}

void TfrmDataEntryChild::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The main control takes the focus on the first show only; later shows of the same page leave
    // the focus alone.
    if (!FFormHasShown) {
        FFormHasShown = true;
        if (QWidget* main = GetMainControl())
            main->setFocus();
    }
}

// ---- docking

void TfrmDataEntryChild::InitFormWithParent(QWidget* Sender, QWidget* ParentControl, TNotifyEvent OnModifyEvent)
{
    // Host and modify event are renewed even when the page already sits in this parent; only the
    // reparenting, resizing and table setup below are skipped then.
    FMainDEControl = Sender;
    FOnModifyEvent = std::move(OnModifyEvent);
    if (parentWidget() == ParentControl && ParentControl)
        return;
    setParent(ParentControl);
    setWindowFlags(Qt::Widget);
    move(0, 0);
    if (ParentControl)
        resize(ParentControl->size());
    SetAllTableProperties(Sender, FOnModifyEvent);
    // The ranges stay at -1 unless SetShowScrollBars(true) was called before docking. They record
    // the page's size at this moment and do not follow later resizing.
    if (FShowScrollBars) {
        FiSBHorzRange = width();
        FiSBVertRange = height();
    }
}

void TfrmDataEntryChild::SizeForm(QObject* Sender)
{
    if (QWidget* parent = parentWidget())
        setGeometry(0, 0, parent->width(), parent->height());
    // The tables are placed inside the panels of the page's layout: those
    // take the new size now, not on the next turn of the event loop (the
    // first page of a host that is not shown yet would size its tables in
    // panels of their default size).
    if (QLayout* panels = layout())
        panels->setGeometry(rect());
    SetAllTableSizes(Sender);
}

void TfrmDataEntryChild::SetAllTableSizes(QObject* Sender)
{
    for (int i = 0; i < DresserCount(); ++i)
        SetOneTableSize(Sender, i);
}

void TfrmDataEntryChild::SetAllTableProperties(QObject* Sender, TNotifyEvent OnModifyEvent)
{
    for (int i = 0; i < DresserCount(); ++i)
        SetOneTableProperties(Sender, i, OnModifyEvent);
    // Leaving a grid matters only when there is another one to go to, so a page with a single
    // dresser is not switched on here.
    if (DresserCount() > 1) {
        for (const auto& dresser : FDresserList)
            dresser->SetOnExitGridEnabled(true);
    }
}

void TfrmDataEntryChild::SetAllTableModifiedFlags(bool bState)
{
    for (const auto& dresser : FDresserList)
        dresser->SetDataModified(bState);
}

bool TfrmDataEntryChild::DataModified() const
{
    for (const auto& dresser : FDresserList) {
        if (dresser->DataModified())
            return true;
    }
    return false;
}

void TfrmDataEntryChild::SetAllReadOnly()
{
    QList<QWidget*> grids;
    for (int i = 0; i < DresserCount(); ++i) {
        FDresserList[size_t(i)]->SetGridReadOnly();
        if (QWidget* grid = DresserGrid(i))
            grids << grid;
    }
    // Disabling a Qt widget disables everything inside it, so the grids and the plain panels
    // around them have to be left out. The grids were already made read-only through their
    // dressers above.
    for (QWidget* child : findChildren<QWidget*>()) {
        bool inGrid = false;
        for (QWidget* grid : grids)
            inGrid = inGrid || grid == child || grid->isAncestorOf(child);
        if (!inGrid && !isPanel(child) && !qobject_cast<QAbstractScrollArea*>(child->parentWidget()))
            child->setEnabled(false);
    }
}

// ---- grids

int TfrmDataEntryChild::AddDresser(std::unique_ptr<TVirtualDresser> ADresser, QWidget* ADresserControl)
{
    // The index is taken before the push, so the first dresser gets 0. Both lists must grow
    // together, since Dresser and DresserGrid use the same index. Ownership of the dresser moves
    // to the page here; the grid is only watched and reads as null once deleted.
    const int index = DresserCount();
    connect(ADresser.get(), &TVirtualDresser::dataModified, this, &TfrmDataEntryChild::NotifyModified);
    FDresserList.push_back(std::move(ADresser));
    FDresserGridList << ADresserControl;
    return index;
}

TVirtualDresser* TfrmDataEntryChild::Dresser(int index) const
{
    return index >= 0 && index < DresserCount() ? FDresserList[size_t(index)].get() : nullptr;
}

QWidget* TfrmDataEntryChild::DresserGrid(int index) const
{
    return index >= 0 && index < FDresserGridList.size() ? FDresserGridList[index].data() : nullptr;
}

void TfrmDataEntryChild::OkToStartEditing(int iWhichTable)
{
    if (TVirtualDresser* dresser = Dresser(iWhichTable))
        dresser->StartEdit();
}

void TfrmDataEntryChild::StartAllTableEditing()
{
    // Exit handling is off on every dresser while the grids start one after another, and on again
    // for all of them once the last has started.
    for (const auto& dresser : FDresserList)
        dresser->SetOnExitGridEnabled(false);
    for (int i = 0; i < DresserCount(); ++i)
        OkToStartEditing(i);
    for (const auto& dresser : FDresserList)
        dresser->SetOnExitGridEnabled(true);
    FInTableEditing = true;
}

// Without force this does nothing unless StartAllTableEditing ran since the last stop. This
// version always answers true; it is virtual, so a page can override it with a different answer.
bool TfrmDataEntryChild::StopAllTableEditing(bool bForceStop)
{
    if (!bForceStop && !FInTableEditing)
        return true;
    if (DresserCount() == 1) {
        FDresserList.front()->StopGridEditing();
    } else {
        // Details before their masters, so a master never posts under a
        // detail that still edits.
        for (int i = DresserCount() - 1; i >= 0; --i) {
            if (FDresserList[size_t(i)]->DataSetIsLinkedDetail())
                FDresserList[size_t(i)]->StopGridEditing();
        }
        for (int i = DresserCount() - 1; i >= 0; --i) {
            if (FDresserList[size_t(i)]->DataSetIsLinkedMaster())
                FDresserList[size_t(i)]->StopGridEditing();
        }
        for (int i = DresserCount() - 1; i >= 0; --i) {
            const TVirtualDresser* d = FDresserList[size_t(i)].get();
            if (!(d->DataSetIsLinkedDetail() && d->DataSetIsLinkedMaster()))
                FDresserList[size_t(i)]->StopGridEditing();
        }
    }
    FInTableEditing = false;
    return true;
}

TVirtualDresser* TfrmDataEntryChild::GetActiveTableDresser() const
{
    if (DresserCount() == 1)
        return FDresserList.front().get();
    // Climbs from the focused widget through its parents, because the focus is often in a cell
    // editor inside the grid. The climb ends at the page, or at null when the focus lies outside
    // it.
    for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget()) {
        for (int i = 0; i < DresserCount(); ++i) {
            if (DresserGrid(i) == w)
                return FDresserList[size_t(i)].get();
        }
    }
    return nullptr;
}

void TfrmDataEntryChild::PackRecords()
{
    for (const auto& dresser : FDresserList) {
        if (dresser->PackRecordsEnabled())
            dresser->PackRecords();
    }
}

void TfrmDataEntryChild::EnableLinkedDetailDressers()
{
    for (const auto& dresser : FDresserList) {
        if (dresser->DataSetIsLinkedDetail() && dresser->DataSet())
            dresser->DataSet()->EnableControls();
    }
}

void TfrmDataEntryChild::DisableLinkedDetailDressers()
{
    for (const auto& dresser : FDresserList) {
        if (dresser->DataSetIsLinkedDetail() && dresser->DataSet())
            dresser->DataSet()->DisableControls();
    }
}

void TfrmDataEntryChild::UpdateDresserDetailProtection(const QString& FieldName)
{
    TVirtualDresser* dresser = GetActiveTableDresser();
    TDataSet* ds = dresser ? dresser->DataSet() : nullptr;
    if (!ds || !ds->Active())
        return;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // The text of the first field serves as the record's key for the detail lookup; records
        // without detail information for this field are passed over.
        const QString key = ds->Fields()[0]->AsString();
        if (const TDetailFormRecord* info = dresser->GetDetailInfo(key, FieldName))
            dresser->UpdateCellProtectionAfterDetailModified(info->RecordLevelDetail, key, FieldName);
    }
}

// ---- the host

TfrmDataEntryControl* TfrmDataEntryChild::DataEntryControl() const
{
    // The stored host may be any widget, so its type is checked on each call, and a page without a
    // data-entry host raises instead of returning null.
    auto* host = qobject_cast<TfrmDataEntryControl*>(FMainDEControl.data());
    if (!host)
        throw Exception(DataEntryTexts::kNoDataEntryControl + PageClassName());
    return host;
}

void TfrmDataEntryChild::DuplicateForm(bool bDupChildren, const QString& sNewTitle, const QString& strRecGuid)
{
    DataEntryControl()->DuplicateChildForm(bDupChildren, sNewTitle, strRecGuid);
}

void TfrmDataEntryChild::NotifyModified()
{
    if (FOnModifyEvent)
        FOnModifyEvent(this);
}

// ---- messages

qintptr TfrmDataEntryChild::PerformMessage(int message, qintptr wParam, qintptr lParam)
{
    return SendWindowMessage(this, message, wParam, lParam);
}

bool TfrmDataEntryChild::event(QEvent* event)
{
    if (WindowMessageEvent* message = AsWindowMessage(event)) {
        switch (message->Message()) {
        case DEM_SHOWDETAIL:
            DEMShowDetail();
            return true;
        case DEM_DELETERECORD:
            DEMDeleteRecord();
            return true;
        case DEM_INSERTRECORD:
            DEMInsertRecord();
            return true;
        case TM_REPEATNUMBER:
            TMRepeatNumber();
            return true;
        // These two are consumed without any action, so they do not reach QWidget::event.
        case TM_NEXTCONTROL:
        case TM_PREVCONTROL:
            return true;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

void TfrmDataEntryChild::DEMShowDetail()
{
    ShowingDetailScope scope(*this);
    if (TVirtualDresser* dresser = GetActiveTableDresser())
        dresser->ShowDetail();
}

void TfrmDataEntryChild::TMRepeatNumber()
{
    ShowingDetailScope scope(*this);
    if (TVirtualDresser* dresser = GetActiveTableDresser())
        dresser->RepeatLastNumber();
}

void TfrmDataEntryChild::DEMInsertRecord()
{
    ShowingDetailScope scope(*this);
    TVirtualDresser* dresser = GetActiveTableDresser();
    if (!dresser || !dresser->OkToInsertRecord())
        return;
    dresser->InsertCurrentRecord();
    dresser->SetDataModified(true);
    NotifyModified();
}

void TfrmDataEntryChild::DEMDeleteRecord()
{
    ShowingDetailScope scope(*this);
    TVirtualDresser* dresser = GetActiveTableDresser();
    TDataSet* ds = dresser ? dresser->DataSet() : nullptr;
    // RecNo counts from 1, so zero or less means there is no current record to delete.
    if (!ds || !ds->Active() || ds->IsEmpty() || ds->RecNo() <= 0)
        return;
    if (!dresser->OkToDeleteRecord()) {
        dresser->DeleteRecordFailMessage();
        return;
    }
    ds->DisableControls();
    const auto enable = qScopeGuard([ds] { ds->EnableControls(); });
    // The user stays next to where the record was: on the record after it,
    // or on the one before when it was the last.
    const int at = ds->RecNo() - 1;
    // With five records and RecNo 3, at is 2 and neighbour is 3, the fourth record. With RecNo 5,
    // at is 4 and 5 < 5 fails, so neighbour is 3, the one before. A sole record gives -1, and no
    // key is looked up. The key is read before the delete because row positions shift afterwards.
    const int neighbour = at + 1 < ds->RecordCount() ? at + 1 : at - 1;
    const QVariant key = neighbour >= 0 ? ds->RowValue(neighbour, 0) : QVariant();
    dresser->DeleteCurrentRecord();
    if (key.isValid())
        ds->Locate(ds->Fields()[0]->FieldName(), key);
    dresser->SetDataModified(true);
    NotifyModified();
}
