/*
 * Shows a dataset as a grid with one row per field, and either one column per record or a single
 * column for the current record. InitDresser binds the grid, then the fields are built between
 * StartBuildingFields and StopBuildingFields. Each field adds an entry to FRows and an item to the
 * grid's model at the same index, so an item number serves for both. The model then asks the
 * dresser, as its policy, for texts, flags and styles, and passes edited values back to it. Item 0
 * is a hidden record key, so data entry starts at item 1.
 */
#include "dataentry/vertical_dresser.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

#include "dataentry/data_entry_child.h"
#include "dataentry/data_entry_texts.h"
#include "dataentry/grid_geometry.h"
#include "dataentry/grid_styles.h"
#include "dataentry/quantum_dresser.h"
#include "platform/dataset/data_set.h"
#include "platform/system/message_sink.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/window_messages.h"

namespace {

const QString kRecordID = QStringLiteral("RecordID");
const QString kInternalRowHeading = QStringLiteral("InternalRowHeading");

// Tells whether a row with this protection takes the focus. Protections not listed fall to the
// default and do, so a new one that must be skipped has to be added here.
bool rowFocusable(TOGridCellProtection p)
{
    switch (p) {
    case gcpSoft:
    case gcpHardGrey:
    case gcpBlank:
    case gcpHard:
    case gcpHdrColour:
    case gcpTitle:
    case gcpInvisibleText:
    case gcpTitleBold:
        return false;
    default:
        return true;
    }
}

} // namespace

TVerticalDresser::TVerticalDresser(QWidget* FormOwner) : TVirtualDresser(FormOwner)
{
    FDresserName = QStringLiteral("VD");
}

TVerticalDresser::~TVerticalDresser()
{
    // The grid can outlive the dresser, and its model would otherwise keep calling a policy that
    // no longer exists.
    if (FGrid) {
        FGrid->Model()->SetPolicy(nullptr);
        FGrid->Delegate()->SetPropertiesSource({});
    }
}

QWidget* TVerticalDresser::GetGrid() const
{
    return FGrid;
}

TDresserItem* TVerticalDresser::Row(int index) const
{
    // Out-of-range indexes give null, including the -1 that stands for no focused item, so callers
    // test the result instead of the index.
    return index >= 0 && index < RowCount() ? FRows[size_t(index)].get() : nullptr;
}

// Compares addresses, so two rows on the same field stay distinct. A null row gives -1, which lets
// callers pass in the result of a failed name search directly.
int TVerticalDresser::RowIndexOf(const TDresserItem* row) const
{
    for (int i = 0; i < RowCount(); ++i) {
        if (FRows[size_t(i)].get() == row)
            return i;
    }
    return -1;
}

TDresserItem* TVerticalDresser::GetRowByFieldName(const QString& AFieldName) const
{
    int cell = -1;
    int start = 0;
    return GetRowByFieldName(AFieldName, cell, start);
}

TDresserItem* TVerticalDresser::GetRowByFieldName(const QString& AFieldName, int& CellIndex) const
{
    int start = 0;
    return GetRowByFieldName(AFieldName, CellIndex, start);
}

// Finds the next row on a field, ignoring case, and moves StartRowIndex past it, so that repeated
// calls visit all rows on that field. With matches at 1 and 3, a start of 0 becomes 2 and then 4.
// When nothing is left, it becomes the row count and further calls return null. CellIndex is -1 on
// every path.
TDresserItem* TVerticalDresser::GetRowByFieldName(const QString& AFieldName, int& CellIndex, int& StartRowIndex) const
{
    CellIndex = -1;
    for (int i = qMax(0, StartRowIndex); i < RowCount(); ++i) {
        if (FRows[size_t(i)]->FieldName.compare(AFieldName, Qt::CaseInsensitive) == 0) {
            StartRowIndex = i + 1;
            return FRows[size_t(i)].get();
        }
    }
    StartRowIndex = RowCount();
    return nullptr;
}

// ---- binding

void TVerticalDresser::InitDresser(OrselGridPlaceType gpt, OrselGridType gt, bool bReadOnly, bool SingleRecord,
                                   DataSetGrid* cxVGrid, TDataSource* DataSource, bool ClearExistingLists)
{
    FGrid = cxVGrid;
    FSingleRecord = SingleRecord;
    // Binding again undoes an earlier SetGridReadOnly.
    FGridReadOnly = false;
    // The policy is taken off while the layout and data source change, so the model does not query
    // a half-prepared dresser. It is set again once both are in place.
    FGrid->Model()->SetPolicy(nullptr);
    FGrid->SetLayout(SingleRecord ? DataSetTableModel::CurrentRecordOnly : DataSetTableModel::RecordsAsColumns);
    InitBaseDresser(gpt, gt, DataSource, bReadOnly, ClearExistingLists);
    FGrid->Model()->SetDataSource(DataSource);
    FGrid->Model()->SetPolicy(this);
    // The standard look of a vertical grid.
    FGrid->setFrameShape(QFrame::StyledPanel);
    FGrid->setShowGrid(true);
    FGrid->horizontalHeader()->setVisible(false);
    FGrid->verticalHeader()->setVisible(true);
    FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FGrid->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FGrid->SetFooterVisible(false);
    FGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    FGrid->setStyleSheet(SelectionStyleSheet());
    FGrid->verticalHeader()->setDefaultSectionSize(FGrid->fontMetrics().height() + 8);
    if (const TcxStyle* background = GetVerticalGridStyleSheet().Style(QStringLiteral("Background"))) {
        // Works on a copy of the grid's palette, so its other colours are kept.
        QPalette palette = FGrid->palette();
        palette.setColor(QPalette::Window, background->Color);
        FGrid->setPalette(palette);
    }
    // With a single record there is no neighbouring column to move to, so Tab is left to the
    // grid's own handling.
    FGrid->SetKeyDownHandler(SingleRecord ? std::function<bool(QKeyEvent*)>()
                                          : [this](QKeyEvent* event) { return GridKeyDown(event); });
    switch (gpt) {
    case gptCenterFixedRows:
    case gptFixedLeftRowsHeight:
        FVerticalScrollBars = false;
        FHorizontalScrollBars = false;
        break;
    case gptCenterFixedRowsScroll:
        FVerticalScrollBars = true;
        FHorizontalScrollBars = false;
        break;
    case gptFixedLeftHeightScroll:
        FVerticalScrollBars = true;
        // A single record has just one value column, so only the layout with several records may
        // scroll sideways.
        FHorizontalScrollBars = !SingleRecord;
        break;
    default:
        FVerticalScrollBars = true;
        FHorizontalScrollBars = true;
        break;
    }
    FGrid->setVerticalScrollBarPolicy(FVerticalScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    FGrid->setHorizontalScrollBarPolicy(FHorizontalScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    HookGridEditors(FGrid);
    // The same grid may be bound more than once; without this, each new binding would add another
    // connection and run the handlers again.
    disconnect(FGrid, &DataSetGrid::exitedGrid, this, nullptr);
    disconnect(FGrid, &DataSetGrid::enteredGrid, this, nullptr);
    connect(FGrid, &DataSetGrid::exitedGrid, this, [this] { OnExitGrid(); });
    connect(FGrid, &DataSetGrid::enteredGrid, this, [this] { OnEnterGrid(); });
}

// ---- building

void TVerticalDresser::ClearGridItems()
{
    // FRows and the model's items are cleared together, since their indexes must keep matching.
    FRows.clear();
    if (FGrid)
        FGrid->Model()->ClearItems();
}

void TVerticalDresser::StartBuildingFields()
{
    TVirtualDresser::StartBuildingFields();
    // Painting stays off until StopBuildingFields turns it on again, so the two calls must be
    // paired.
    FGrid->setUpdatesEnabled(false);
    FTotalWidth = 0;
    FMaxHeaderWidth = 1;
    FValueMinWidth = 20;
    FValueWidth = 20;
    FMERowCount = 0;
    // An open dataset gives the name of its first field, a closed one falls back on its field
    // definitions, and with neither the name is empty.
    const QString firstField = FDataSet->Active() && FDataSet->FieldCount() > 0
        ? FDataSet->Fields()[0]->FieldName()
        : (FDataSet->FieldDefs().Count() > 0 ? FDataSet->FieldDefs()[0].Name : QString());
    // Must be the first field created: the focus code takes item 0 for the hidden key and item 1
    // for the first real field.
    CreateAField(kRecordID, firstField, QString(), EditKind::Text, TNotifyMethod(), gcpHidden, 0, false, 0, QString(),
                 true);
    FTotalWidth = 2 * FGrid->GridLineWidth();
    // Set again after the key row, whose caption has already widened the header although it is
    // never shown.
    FMaxHeaderWidth = 20;
}

void TVerticalDresser::CreateDresserSpecificField(const QString& Caption, const QString& FieldName, TEditKind EditKind,
                                                  TOGridCellProtection Protection, int Width, bool ShowZero,
                                                  bool HasDetail, int, const QString&, bool)
{
    auto row = std::make_unique<TDresserItem>();
    row->Name = MakeComponentName(QStringLiteral("VD"), FieldName, FFieldCount);
    row->FieldName = FieldName;
    row->Caption = Caption;
    row->EditKind = EditKind;
    row->Protection = Protection;
    row->HasDetail = HasDetail;
    row->ShowZero = ShowZero;
    // A hidden row still gets an entry and a model item, so that indexes stay in step.
    row->Visible = Protection != gcpHidden;
    // An internal heading has no dataset field behind it, so it gets neither number format nor
    // precision flag.
    if (FieldName.compare(kInternalRowHeading, Qt::CaseInsensitive) != 0) {
        // With a closed dataset or an unknown name the type stays ftUnknown, and the row is built
        // without number formats.
        const TField* field = FDataSet->Active() ? FDataSet->FindField(FieldName) : nullptr;
        const TFieldType type = field ? field->DataType() : ftUnknown;
        // Field type and editor kind must both be numeric. An integer field with a text editor
        // therefore gets no format from here.
        if ((IsFloatFieldType(type) || IsIntegerFieldType(type)) && EditKind::IsNumber(EditKind)) {
            QString edit;
            BuildNumberFormats(EditKind, ShowZero, row->FieldDisplayFormat, edit);
        }
        row->FieldPrecision4 = IsFloatFieldType(type);
    }
    row->OwnProperties = std::make_unique<CellEditorProperties>();
    row->OwnProperties->Class = GetEditPropertiesClass(EditKind, HasDetail);
    int extraChars = 0;
    InitEditProperties(EditKind, HasDetail, ShowZero, *row->OwnProperties, extraChars);
    if (row->OwnProperties->HasButton)
        row->OwnProperties->OnButtonClick = [this] { EditButtonClick(); };
    int oneChar = 0;
    // Width counts characters; the extra ones reported by the editor settings are added before
    // converting to pixels.
    const int value = SetCellCharWidth(Width + extraChars, GetStyleContent(false), oneChar);
    oneChar = 0;
    const int caption = SetCellCharWidth(int(Caption.length()), GetStyleTitleBold(), oneChar);
    // The header grows to the widest caption plus 20 pixels, and never shrinks while fields are
    // being built.
    if (FMaxHeaderWidth < caption + 20)
        FMaxHeaderWidth = caption + 20;
    // The hidden record key takes no room in the value column.
    if (row->Visible) {
        // Both limits start at 20 pixels. Visible rows of 70, 140 and 105 pixels leave the minimum
        // at 20 and raise the value width to 140.
        if (FValueMinWidth == 0 || FValueMinWidth > value)
            FValueMinWidth = value;
        if (FValueWidth < value)
            FValueWidth = value;
    }
    row->Width = value;
    // The model item and the FRows entry added below must come in pairs, as the item number is
    // used to index FRows.
    const int item = FGrid->Model()->AddItem({FieldName, Caption, row->Visible});
    FGrid->setRowHidden(item, !row->Visible);
    FRows.push_back(std::move(row));
}

void TVerticalDresser::applyWidths()
{
    FGrid->verticalHeader()->setFixedWidth(FMaxHeaderWidth);
    // The smaller of the two is used, so the minimum cannot exceed the width the columns are
    // given.
    FGrid->horizontalHeader()->setMinimumSectionSize(qMin(FValueMinWidth, FValueWidth));
    FGrid->horizontalHeader()->setDefaultSectionSize(FValueWidth);
    for (int column = 0; column < FGrid->Model()->columnCount(); ++column)
        FGrid->setColumnWidth(column, FValueWidth);
}

void TVerticalDresser::StopBuildingFields()
{
    // Building the rows does not count as a change to the data.
    FDataModified = false;
    const int extra =
        FHorizontalScrollBars ? FGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FGrid) : 0;
    applyWidths();
    // A first width with room for one value column; SetGridWidth works out the final one from the
    // record count.
    FGrid->resize(FValueWidth + extra + FTotalWidth + FMaxHeaderWidth, FGrid->height());
    FGrid->setUpdatesEnabled(true);
}

// Updates all rows on the field, since a field may appear more than once. gcpHidden leaves their
// focus setting as it was.
void TVerticalDresser::ApplyFieldProtection(const QString& FieldName, TOGridCellProtection Protection)
{
    int cell = -1;
    int start = 0;
    while (TDresserItem* row = GetRowByFieldName(FieldName, cell, start)) {
        if (Protection != gcpHidden)
            row->Focusing = rowFocusable(Protection);
    }
    if (FGrid)
        FGrid->Model()->RefreshAll();
}

CellEditorProperties* TVerticalDresser::GetCheckGroupProperties(TDresserItem* Cell)
{
    CellEditorProperties* props = TVirtualDresser::GetCheckGroupProperties(Cell);
    // A page asking a row of another editor for check-group settings is a
    // programming error.
    if (props && props->Class != CellEditorClass::CheckGroup)
        throw Exception(DataEntryTexts::kNotACheckGroup);
    return props;
}

// ---- sizes

void TVerticalDresser::SetGridHeight()
{
    QWidget* parent = FGrid ? FGrid->parentWidget() : nullptr;
    if (!FGrid || !parent)
        return;
    // Lifts any earlier height limit, which would otherwise cap the geometry set below.
    FGrid->setMaximumHeight(QWIDGETSIZE_MAX);
    // These placements keep their present height. The second test relies on the order of the enum,
    // so moving its values changes which placements return here.
    if (FGridPlacement == gptCenterHeightScroll || FGridPlacement > gptFixedLeftWidScroll)
        return;
    if (FGridPlacement == gptFixedLeftClientHeight) {
        // Starts at the top of the parent and leaves 25 pixels free below: a parent of 500 gives
        // 475.
        FGrid->setGeometry(FGrid->x(), 0, FGrid->width(), parent->height() - 25);
        return;
    }
    VerticalGridHeightInput in;
    in.Placement = FGridPlacement;
    in.Border = FGrid->frameShape() != QFrame::NoFrame;
    in.BorderSize = FGrid->frameWidth();
    in.VertLines = FGrid->showGrid();
    in.HorzLines = FGrid->showGrid();
    for (int row = 0; row < RowCount(); ++row) {
        // Hidden rows, such as the record key, take no part in the height.
        if (!FGrid->isRowHidden(row))
            in.VisibleRowHeights << FGrid->rowHeight(row);
    }
    in.DefaultRowHeight = FGrid->verticalHeader()->defaultSectionSize();
    in.HScrollBarVisible = FGrid->horizontalScrollBar()->isVisible();
    in.HScrollBarHeight = FGrid->horizontalScrollBar()->sizeHint().height();
    in.ParentClientHeight = parent->height();
    const VerticalGridHeightResult out = VerticalGridContentHeight(in);
    // These two placements are pinned to the top of the parent; the others keep their vertical
    // position.
    const int top =
        FGridPlacement == gptFixedLeftHeightScroll || FGridPlacement == gptFixedLeftRowsHeight ? 0 : FGrid->y();
    FGrid->setGeometry(FGrid->x(), top, FGrid->width() + out.WidthGrowth, out.ContentHeight);
}

void TVerticalDresser::SetGridWidth()
{
    QWidget* parent = FGrid ? FGrid->parentWidget() : nullptr;
    if (!FGrid || !parent || !FDataSet)
        return;
    VerticalGridWidthInput in;
    in.Placement = FGridPlacement;
    in.SingleRecord = FSingleRecord;
    // One row means that only the hidden key has been built.
    in.OnlyHiddenField = RowCount() <= 1;
    in.RecordCount = FDataSet->RecordCount();
    in.VertLineWidth = FGrid->GridLineWidth();
    in.ValueWidth = FValueWidth;
    in.MaxHeaderWidth = FMaxHeaderWidth;
    in.VerticalScrollBars = FVerticalScrollBars;
    // Asked from the style, so the width is known even while no scroll bar is showing.
    in.VScrollBarWidth = FGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FGrid);
    in.ParentClientWidth = parent->width();
    in.GridIndent = FGridIndent;
    in.Left = FGrid->x();
    const VerticalGridWidthResult out = VerticalGridWidth(in);
    applyWidths();
    FGrid->setGeometry(out.Left, FGrid->y(), out.Width, FGrid->height());
}

void TVerticalDresser::SetLeftEdge(int LE)
{
    if (FGrid)
        FGrid->move(LE, FGrid->y());
}

int TVerticalDresser::Bottom()
{
    // QRect's bottom() is the last row of pixels inside, so one more gives the first free one: top
    // 10 and height 100 give 110.
    return FGrid ? FGrid->geometry().bottom() + 1 : 0;
}

// ---- cells

const TcxStyle* TVerticalDresser::GetContentStyle(int Record, int Item)
{
    const TDresserItem* row = Row(Item);
    // Null means no style of its own, which is the answer for an invisible grid, an unknown row or
    // a record out of range.
    if (!FGrid || !FGrid->isVisible() || !row || Record < 0 || Record >= FGrid->Model()->RecordCount())
        return nullptr;
    const TOGridCellProtection protection = GetCellProtection(FGrid->Model()->RecordId(Record), row->FieldName);
    // The focused cell takes the editing style, except for invisible text, which keeps its own
    // style when focused.
    if (protection != gcpInvisibleText && Record == FGrid->FocusedRecord() && Item == FGrid->FocusedItem())
        return GetStyleEditingCell();
    return GetStyleOfProtection(protection, false, true);
}

const TcxStyle* TVerticalDresser::GetHeaderStyle(int Item)
{
    const TDresserItem* row = Row(Item);
    if (!row)
        return nullptr;
    const TCellProperty* field = fieldEntry(row->FieldName);
    if (field && field->CurrentProtection == gcpTitleBold) {
        // Word wrap is a setting of the whole grid, so one bold title turns it on for all rows.
        FGrid->setWordWrap(true);
        return GetStyleTitleBold();
    }
    return GetStyleTitle(FGrid && Item == FGrid->FocusedItem());
}

QString TVerticalDresser::GetDetailFormCaption(const QString&, const QString& FieldName) const
{
    const TDresserItem* row = GetRowByFieldName(FieldName);
    return row ? row->Caption : QString();
}

// ---- DataSetGridPolicy

QString TVerticalDresser::GridDisplayText(int, int item, const QVariant& value)
{
    const TDresserItem* row = Row(item);
    return row ? ValueText(*row, value) : QString();
}

// Builds the flags in two steps: being selectable depends on the row's focus setting, being
// editable on what CanEditCell says for this record. SetGridReadOnly stops only the editing, so
// cells can still take the focus, whereas a read-only dresser stops both except for detail cells.
Qt::ItemFlags TVerticalDresser::GridCellFlags(int record, int item)
{
    const TDresserItem* row = Row(item);
    if (!row || !row->Visible)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::NoItemFlags;
    const QString id = FGrid->Model()->RecordId(record);
    // A cell with a detail opens it from its (read-only) editor, also in a
    // read-only grid such as a preview: otherwise the detail is unreachable.
    const bool detail = IsDetailCell(id, row->FieldName);
    if (row->Focusing && (!FReadOnly || detail))
        flags |= Qt::ItemIsSelectable;
    // Starts as false, so the cell stays closed unless CanEditCell allows it.
    bool allowed = false;
    CanEditCell(id, row->FieldName, allowed);
    if (allowed && ((!FGridReadOnly && !FReadOnly) || detail))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant TVerticalDresser::GridCellStyle(int record, int item, int role)
{
    return StyleRoleValue(GetContentStyle(record, item), role);
}

QVariant TVerticalDresser::GridHeaderStyle(int item, int role)
{
    return StyleRoleValue(GetHeaderStyle(item), role);
}

bool TVerticalDresser::GridSetValue(int, int item, const QVariant& value)
{
    const TDresserItem* row = Row(item);
    if (!row || !WriteCellValue(*row, value))
        return false;
    // Runs only after the value was written, and stays silent between StopGridEditing and the next
    // StartEdit.
    if (FOriginalOnEditValueChanged && !FHandlerParked)
        FOriginalOnEditValueChanged();
    return true;
}

// ---- focus and editing

QString TVerticalDresser::GetFocusedRecordID()
{
    // The text "-1" stands for no record: no grid, no rows, nothing focused or no key value in
    // item 0.
    if (!FGrid || RowCount() == 0 || FGrid->FocusedRecord() < 0)
        return QStringLiteral("-1");
    const QVariant value = FGrid->Model()->FieldValue(FGrid->FocusedRecord(), 0);
    return value.isValid() ? FGrid->Model()->RecordId(FGrid->FocusedRecord()) : QStringLiteral("-1");
}

QString TVerticalDresser::FirstFocusField()
{
    // Item 0 is the hidden key, so item 1 is the first real field. With the key alone, the name is
    // empty.
    const TDresserItem* second = Row(1);
    return second ? second->FieldName : QString();
}

void TVerticalDresser::EnableValidRecordEventHandlers()
{
    // A second call while connected does nothing, so a focus change is not handled twice.
    if (!FGrid || FFocusConnection)
        return;
    FFocusConnection =
        connect(FGrid, &DataSetGrid::focusedCellChanged, this, [this](int record, int, int oldRecord, int oldItem) {
            // refocusFirstField moves the focus itself, and reacting to that move would start the
            // check again.
            if (FRefocusing)
                return;
            // A move that changes record and item together is handled as a record change only.
            if (record != oldRecord)
                GridFocusedRecordChanged();
            else
                GridItemChanged(oldItem);
        });
}

void TVerticalDresser::DisableValidRecordEventHandlers()
{
    if (FFocusConnection)
        disconnect(FFocusConnection);
    // An empty handle lets the handlers be enabled again, and GridKeyDown reads it to see whether
    // they are on.
    FFocusConnection = {};
}

void TVerticalDresser::refocusFirstField()
{
    const QString id = GetFocusedRecordID();
    const QString first = TVirtualDresser::FirstFocusField(id);
    // The focus stays where it is unless the record has a first field and that field is required.
    if (first.isEmpty() || !FirstFocusFieldIsRequired(id))
        return;
    const int item = RowIndexOf(GetRowByFieldName(first));
    if (item < 0)
        return;
    FRefocusing = true;
    // With no focused record the index is -1, so qMax falls back on the first record.
    FGrid->SetFocusedCell(qMax(0, FGrid->FocusedRecord()), item);
    FRefocusing = false;
}

void TVerticalDresser::GridItemChanged(int OldItem)
{
    // A negative OldItem means that no cell had the focus before, so entering the grid does not
    // trigger the check.
    if (OldItem >= 0 && RowCount() > 0 && FGrid->FocusedItem() >= 0 && !ValidRecord())
        refocusFirstField();
}

void TVerticalDresser::GridFocusedRecordChanged()
{
    if (RowCount() > 0 && (FGrid->FocusedItem() < 0 || !ValidRecord()))
        refocusFirstField();
}

// Moves Tab and Shift+Tab between records while keeping the field. True means the key was used;
// false leaves it to the grid.
bool TVerticalDresser::GridKeyDown(QKeyEvent* event)
{
    if (!FDataSet || !FDataSet->Active() || (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab))
        return false;
    const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    const int record = FGrid->Model()->CurrentRecord();
    const int item = FGrid->FocusedItem();
    // Going forward needs a valid record, going back does not. With three records, Tab moves on
    // from index 1 because 1 is less than 2, but at index 2 the key is declined.
    if (!back && ValidRecord() && record < FGrid->Model()->RecordCount() - 1) {
        FDataSet->Next();
    } else if (back && record > 0) {
        FDataSet->Prior();
    } else {
        return false;
    }
    // The dataset has moved, so the focus follows to the same item in the new current record.
    FGrid->SetFocusedCell(FGrid->Model()->CurrentRecord(), item);
    if (FFocusConnection)
        GridItemChanged(item);
    return true;
}

void TVerticalDresser::PositionForDataEntry()
{
    if (!FDataSet || !FDataSet->Active())
        return;
    FDataSet->First();
    const int record = qMax(0, FGrid->Model()->CurrentRecord());
    const QString first = TVirtualDresser::FirstFocusField(CurrentRecordID());
    // A first field named for the record goes before the default. If no row shows it, the focus is
    // left alone.
    if (!first.isEmpty()) {
        const int item = RowIndexOf(GetRowByFieldName(first));
        if (item >= 0)
            FGrid->SetFocusedCell(record, item);
        return;
    }
    // Fewer than two rows means there is nothing after the hidden key to focus.
    if (RowCount() < 2)
        FGrid->ClearFocusedCell();
    else
        FGrid->SetFocusedCell(record, 1);
}

void TVerticalDresser::StartEdit()
{
    // Only a browsing dataset that has records and is writable is put into edit state; one already
    // editing or inserting is left as it is.
    if (FDataSet && FDataSet->Active() && !FDataSet->IsEmpty() && FDataSet->State() == dsBrowse && !FReadOnly)
        FDataSet->Edit();
    // Cleared even if no edit was started, so later changes are reported again.
    FHandlerParked = false;
}

void TVerticalDresser::StopGridEditing()
{
    TVirtualDresser::StopGridEditing();
    if (FGrid)
        FGrid->ClearFocusedCell();
    // Later changes stay quiet until editing starts again.
    FHandlerParked = true;
}

void TVerticalDresser::PostEditingData()
{
    if (FGrid)
        FGrid->CommitEditor();
}

void TVerticalDresser::SetGridReadOnly()
{
    FGridReadOnly = true;
    // Makes the model ask for the cell flags again, since they depend on the flag just set.
    if (FGrid)
        FGrid->Model()->RefreshAll();
}

void TVerticalDresser::FocusGrid()
{
    if (FGrid)
        FGrid->setFocus();
}

// Goes to the next visible row that takes the focus and does not wrap round: if none follows, the
// focus stays. With nothing focused the search starts at item 0, which is passed over because it
// is hidden.
void TVerticalDresser::FocusNextRow()
{
    if (!FGrid)
        return;
    for (int item = FGrid->FocusedItem() + 1; item < RowCount(); ++item) {
        if (Row(item)->Focusing && Row(item)->Visible) {
            FGrid->SetFocusedCell(qMax(0, FGrid->FocusedRecord()), item);
            return;
        }
    }
}

QString TVerticalDresser::GetActiveRecordID()
{
    return GetFocusedRecordID();
}

QString TVerticalDresser::GetActiveField()
{
    const TDresserItem* row = FGrid ? Row(FGrid->FocusedItem()) : nullptr;
    return row ? row->FieldName : QString();
}

void TVerticalDresser::SetActiveField(const QString& FieldName)
{
    const int item = RowIndexOf(GetRowByFieldName(FieldName));
    // An unknown field gives -1 and leaves the focus where it is.
    if (FGrid && item >= 0)
        FGrid->SetFocusedCell(qMax(0, FGrid->Model()->CurrentRecord()), item);
}

void TVerticalDresser::RepeatLastNumber()
{
    const bool numeric = LastNumberIsNumeric();
    const TDresserItem* row = FGrid ? Row(FGrid->FocusedItem()) : nullptr;
    if (!numeric || !row || !FDataSet)
        return;
    if (FDataSet->State() == dsBrowse)
        FDataSet->Edit();
    bool written = false;
    // Only an unprotected cell takes the number; a cell with any other protection keeps its value.
    if (GetCellProtection(CurrentRecordID(), row->FieldName) == gcpNone) {
        if (TField* field = FDataSet->FindField(row->FieldName)) {
            field->SetValue(FLastNumberEntered);
            written = true;
        }
    }
    // Posts even if no value was written, so an edit started above does not stay open.
    if (FDataSet->State() == dsEdit || FDataSet->State() == dsInsert)
        FDataSet->Post();
    // The value went straight to the field and not through GridSetValue, so the change handler has
    // to be called here.
    if (written && FOriginalOnEditValueChanged) {
        FOriginalOnEditValueChanged();
    } else {
        // Names the changing field for the length of the dispatch only, and is cleared right after
        // it.
        FChangingField = row->FieldName;
        DispatchEditValueChanged(FGrid);
        FChangingField.clear();
    }
    FocusNextRow();
}
