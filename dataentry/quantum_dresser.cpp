/*
 * Fills a data set grid with columns, editors, styles and footer summaries, sizes it within its
 * parent, and answers the grid model's questions about text, flags and styles. InitDresser binds
 * the grid, model and data source and has to run before any field is built. StartBuildingFields,
 * the field creation calls and StopBuildingFields then follow in that order, adding up the total
 * width as they go. A column's index in FColumns is also its item index in the model, and the
 * lookups rely on that. Focus changes pass through handlers that can move the focus on to the
 * field that must be filled first.
 */
#include "dataentry/quantum_dresser.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>

#include "dataentry/data_entry_child.h"
#include "dataentry/grid_geometry.h"
#include "dataentry/grid_styles.h"
#include "platform/dataset/data_set.h"
#include "platform/dataset/field_value.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/window_messages.h"

namespace {

const QString kRecordID = QStringLiteral("RecordID");
const QString kInternalRowHeading = QStringLiteral("InternalRowHeading");

// The protections listed here refuse focus, and all other values pass, gcpHidden among them.
// Hidden columns are kept out by the Visible flag in GridCellFlags instead.
bool focusable(TOGridCellProtection p)
{
    switch (p) {
    case gcpSoft:
    case gcpHardGrey:
    case gcpBlank:
    case gcpHard:
    case gcpTitle:
    case gcpInvisibleText:
        return false;
    default:
        return true;
    }
}

// Writes only the parts that the style sets: a bold style without valid colours and the selector
// QTableView give "QTableView { font-weight: bold; }". A null style gives an empty string, so
// callers can join results without checking them.
QString styleSheetOf(const TcxStyle* style, const QString& selector)
{
    if (!style)
        return QString();
    QString css = selector + QStringLiteral(" {");
    if (style->Color.isValid())
        css += QStringLiteral(" background-color: %1;").arg(style->Color.name());
    if (style->TextColor.isValid())
        css += QStringLiteral(" color: %1;").arg(style->TextColor.name());
    if (style->Font.bold())
        css += QStringLiteral(" font-weight: bold;");
    return css + QStringLiteral(" }");
}

} // namespace

// The rule begins with a space so that it can be appended straight to another style sheet. Without
// a Selection style the result is empty and the grid keeps its usual selection colours.
QString SelectionStyleSheet()
{
    const TcxStyle* selection = GetTableViewStyleSheet().Style(QStringLiteral("Selection"));
    if (!selection)
        return QString();
    return QStringLiteral(" QTableView { selection-background-color: %1; selection-color: %2; }")
        .arg(selection->Color.name(), selection->TextColor.name());
}

namespace {

// Asks the style for the extent rather than measuring a scroll bar, so the answer is usable before
// a bar is shown.
int verticalScrollBarWidth(const QWidget* grid)
{
    return grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
}

} // namespace

void SetDefaultGridProperties(DataSetGrid* Grid, bool ShowFooter, bool ShowNewItemRow, bool FixedFontHeader)
{
    if (!Grid)
        return;
    Q_UNUSED(ShowNewItemRow); // appending is by the arrow key past the last record
    Grid->setFrameShape(QFrame::StyledPanel);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setShowGrid(true);
    Grid->verticalHeader()->setVisible(false);
    Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    Grid->horizontalHeader()->setHighlightSections(false);
    Grid->SetFooterVisible(ShowFooter);
    const TcxStyleSheet& sheet = FixedFontHeader ? GetFixedFontHeaderTableViewStyleSheet() : GetTableViewStyleSheet();
    const TcxStyle* header = sheet.Style(QStringLiteral("Header"));
    // The font is set on the header itself, because styleSheetOf carries over no more of it than
    // the bold weight.
    if (header)
        Grid->horizontalHeader()->setFont(header->Font);
    QString css = styleSheetOf(header, QStringLiteral("QHeaderView::section"));
    css += styleSheetOf(sheet.Style(QStringLiteral("Content")), QStringLiteral("QTableView"));
    // setStyleSheet replaces the whole sheet, so the header, content and selection rules have to
    // go in with one call.
    Grid->setStyleSheet(css + SelectionStyleSheet());
    // Rows are as high as the grid's font plus 8 pixels: a font 16 pixels high gives rows of 24.
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 8);
    if (const TcxStyle* footer = GetStyleFooter())
        Grid->SetFooterColor(footer->Color);
}

// The name becomes part of the component name of each column, and the margin is taken off the
// parent's height when the grid is sized.
TQuantumDresser::TQuantumDresser(QWidget* FormOwner) : TVirtualDresser(FormOwner)
{
    FDresserName = QStringLiteral("QD");
    FGridHeightMargin = 25;
}

// A grid that outlives the dresser would go on calling it, so the policy and the delegate's
// property source are taken away here.
TQuantumDresser::~TQuantumDresser()
{
    if (FGrid) {
        FGrid->Model()->SetPolicy(nullptr);
        FGrid->Delegate()->SetPropertiesSource({});
    }
}

QWidget* TQuantumDresser::GetGrid() const
{
    return FGrid;
}

// Gives null for an index out of range, including the -1 that ColumnIndexOf returns for an unknown
// field, so the two can be chained. FColumns keeps ownership of the column.
TDresserItem* TQuantumDresser::Column(int index) const
{
    return index >= 0 && index < ColumnCount() ? FColumns[size_t(index)].get() : nullptr;
}

// Compares without regard to case; if two columns share a field name, the first one is found.
int TQuantumDresser::ColumnIndexOf(const QString& FieldName) const
{
    for (int i = 0; i < ColumnCount(); ++i) {
        if (FColumns[size_t(i)]->FieldName.compare(FieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TDresserItem* TQuantumDresser::GetColumnByFieldName(const QString& FieldName) const
{
    return Column(ColumnIndexOf(FieldName));
}

// ---- binding

void TQuantumDresser::InitDresser(OrselGridPlaceType gpt, OrselGridType gt, bool bReadOnly, DataSetGrid* cxGrid,
                                  TDataSource* datasrc, bool ClearExistingLists)
{
    FGrid = cxGrid;
    // The policy stays off until the data source and the base class are set up, so the model
    // cannot ask this dresser about cells while its state is half changed.
    FGrid->Model()->SetPolicy(nullptr);
    FGrid->Model()->SetDataSource(datasrc);
    // This lock is separate from bReadOnly, which goes to the base class; SetGridReadOnly raises
    // it later.
    FGridReadOnly = false;
    InitBaseDresser(gpt, gt, datasrc, bReadOnly, ClearExistingLists);
    FGrid->Model()->SetPolicy(this);
    FARowHeight = FDataSet->RecordCount() > 0 ? FGrid->DataRowHeight() : 0;
    SetDefaultGridProperties(FGrid, true, false, false);
    FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Overrides the as-needed policy that SetDefaultGridProperties has just set, so it has to come
    // after that call. SetGridWidthAndPos allows the bar again when both scroll bars are needed.
    FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid->SetKeyDownHandler([this](QKeyEvent* event) { return GridKeyDown(event); });
    FGrid->SetCellClickHandler([this](const QModelIndex& index) {
        return HandleCellProtectionClick(FGrid->Model()->RecordOf(index), FGrid->Model()->ItemOf(index));
    });
    // Moving within the focused record takes no more than a selectable cell; entering another
    // record must also pass CanFocusRecord.
    FGrid->SetCanFocusHandler([this](const QModelIndex& index) {
        if (!(FGrid->Model()->flags(index) & Qt::ItemIsSelectable))
            return false;
        const int record = FGrid->Model()->RecordOf(index);
        return record == FGrid->FocusedRecord() || CanFocusRecord(FGrid->Model()->RecordId(record));
    });
    HookGridEditors(FGrid);
    // Removes the connection of an earlier InitDresser on the same grid, which would otherwise
    // make OnExitGrid run twice.
    disconnect(FGrid, &DataSetGrid::exitedGrid, this, nullptr);
    connect(FGrid, &DataSetGrid::exitedGrid, this, [this] { OnExitGrid(); });
    // Summaries are cached per item, so a change to the model's data has to empty the cache or the
    // footer would show old totals.
    connect(FGrid->Model(), &QAbstractItemModel::dataChanged, this, [this] { FSummaryCache.clear(); });
    connect(FGrid->Model(), &QAbstractItemModel::modelReset, this, [this] { FSummaryCache.clear(); });
    FGrid->SetFooterTextSource([this](int item) { return footerText(item); });
    FGrid->setShowGrid(true);
    Fbackgroundcolor = GetStyleFooter()->Color;
    FGrid->SetFooterColor(Fbackgroundcolor);
}

// The colour is remembered even without a grid, but InitDresser replaces it with that of the
// footer style.
void TQuantumDresser::Setbackgroundcolor(const QColor& Value)
{
    Fbackgroundcolor = Value;
    if (FGrid)
        FGrid->SetFooterColor(Value);
}

// ---- building

void TQuantumDresser::ClearGridItems()
{
    FColumns.clear();
    fColumnTitles.clear();
    if (FGrid)
        FGrid->Model()->ClearItems();
}

void TQuantumDresser::StartBuildingFields()
{
    TVirtualDresser::StartBuildingFields();
    // Painting stays off until StopBuildingFields turns it on again, so each start needs its
    // matching stop.
    FGrid->setUpdatesEnabled(false);
    // The total and the running position both start at two line widths: with lines of 1 pixel the
    // first column begins at 2.
    FTotalWidth = 2 * FGrid->GridLineWidth();
    fiRunningColXPos = FTotalWidth;
    FNarrowedBy = 0;
    // An open data set gives its first field; otherwise the field definitions are used, and if
    // there are none the name stays empty.
    const QString firstField = FDataSet->Active() && FDataSet->FieldCount() > 0
        ? FDataSet->Fields()[0]->FieldName()
        : (FDataSet->FieldDefs().Count() > 0 ? FDataSet->FieldDefs()[0].Name : QString());
    // This hidden field goes in ahead of the others, and FirstFocusField counts on that by taking
    // column 1.
    CreateAField(kRecordID, firstField, QString(), EditKind::Text, TNotifyMethod(), gcpHidden, 0, false, 0, QString(),
                 true);
}

// The width is in characters and leaves room for the caption plus 2: a caption of 10 letters gives
// at least 12.
int TQuantumDresser::GetDefaultFieldWidth(TEditKind EditKind, const QString& FieldName, const QString& Caption)
{
    return qMax(TVirtualDresser::GetDefaultFieldWidth(EditKind, FieldName, Caption), int(Caption.length()) + 2);
}

// Fills in a column record with its editor properties and width, adds it to the model, the view
// and FColumns, and then moves the running position on. The Width argument counts characters,
// while column->Width holds pixels.
void TQuantumDresser::CreateDresserSpecificField(const QString& Caption, const QString& FieldName, TEditKind EditKind,
                                                 TOGridCellProtection Protection, int Width, bool ShowZero,
                                                 bool HasDetail, int SummaryKind, const QString& SummaryFormat, bool)
{
    auto column = std::make_unique<TDresserItem>();
    column->Name = MakeComponentName(FDresserName, FieldName, FFieldCount);
    column->Caption = Caption;
    column->FieldName = FieldName;
    column->EditKind = EditKind;
    column->Protection = Protection;
    column->HasDetail = HasDetail;
    column->ShowZero = ShowZero;
    int extraChars = 0;
    // Kinds that need their own setup get properties owned by this column. The others use the
    // repository item, which can be null; extraChars then stays 0.
    if (EditControlNeedsInit(EditKind)) {
        column->OwnProperties = std::make_unique<CellEditorProperties>();
        column->OwnProperties->Class = GetEditPropertiesClass(EditKind, HasDetail);
        InitEditProperties(EditKind, HasDetail, ShowZero, *column->OwnProperties, extraChars);
    } else {
        column->RepositoryItem = CreateEditRepositoryItem(EditKind, HasDetail, ShowZero);
        if (column->RepositoryItem)
            InitEditProperties(EditKind, HasDetail, ShowZero, *column->RepositoryItem, extraChars);
    }
    if (CellEditorProperties* props = column->Properties(); props && props->HasButton)
        props->OnButtonClick = [this] { EditButtonClick(); };
    column->Visible = Protection != gcpHidden;
    // Title columns are measured in the title style and all others in the content style. The
    // editor's extra characters are added first, so a Width of 10 with 3 extra is measured as 13.
    const TcxStyle* measure = Protection == gcpTitle ? GetStyleTitle(true) : GetStyleContent(true);
    int oneChar = 0;
    column->Width = SetCellCharWidth(Width + extraChars, measure, oneChar);
    column->SummaryKind = SummaryKind;
    column->SummaryFormat = SummaryFormat;
    // The returned item is used for the view calls below and has to equal the place the column
    // gets in FColumns.
    const int item = FGrid->Model()->AddItem({FieldName, Caption, column->Visible});
    FGrid->setColumnHidden(item, !column->Visible);
    FGrid->setColumnWidth(item, column->Width);
    // Copied now because column is empty after the move on the next line.
    const int width = column->Width;
    FColumns.push_back(std::move(column));
    // Has to follow the push_back, since it looks the column up by field name in FColumns.
    SetFieldLeftWidthProperties(FieldName, fiRunningColXPos, width);
    FTotalWidth += width;
    fiRunningColXPos += width;
}

void TQuantumDresser::StopBuildingFields()
{
    FDataModified = false;
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FGrid->horizontalHeader()->setSectionsMovable(false);
    if (TDresserItem* heading = GetColumnByFieldName(kInternalRowHeading)) {
        // The heading column fits the longest row title plus 3 characters, but at least 13: a
        // title of 20 gives 23, and one of 8 still gives 13.
        int chars = 13;
        for (const QString& title : std::as_const(FInternalRowTitles))
            chars = qMax(chars, int(title.length()) + 3);
        // The old width leaves the total here and the new one joins it below: with a total of 500,
        // going from 80 to 120 gives 540.
        FTotalWidth -= heading->Width;
        int oneChar = 0;
        heading->Width = SetCellCharWidth(chars, GetStyleTitle(true), oneChar);
        FGrid->setColumnWidth(ColumnIndexOf(kInternalRowHeading), heading->Width);
        // The field's entry holds a width of its own, which must stay in step with the column.
        if (TCellProperty* entry = fieldEntry(kInternalRowHeading))
            entry->Width = heading->Width;
        FTotalWidth += heading->Width;
    }
    // In these placements the total includes room for a vertical scroll bar, so that the bar does
    // not take its space from the columns.
    if (FGridPlacement == gptCenterFixedRowsScroll || FGridPlacement == gptCenterHeightScroll ||
        FGridPlacement == gptFixedLeftHeightScroll || FGridPlacement == gptFixedLeftWidScroll)
        FTotalWidth += verticalScrollBarWidth(FGrid);
    FGrid->resize(FTotalWidth, FGrid->height());
    // Read back because a minimum or maximum size on the widget can change the width that was
    // asked for.
    FTotalWidth = FGrid->width();
    FGrid->setUpdatesEnabled(true);
}

// Sets focus and editing for the column as a whole; the protection of single cells is checked
// apart from this, by GetCellProtection in AllowFocus. The model is refreshed even where the
// column's flags stay as they are.
void TQuantumDresser::ApplyFieldProtection(const QString& FieldName, TOGridCellProtection Protection)
{
    TDresserItem* column = GetColumnByFieldName(FieldName);
    if (!column)
        return;
    // gcpHdrColour, gcpTitleBold and gcpHidden leave the column as it is.
    if (Protection != gcpHdrColour && Protection != gcpTitleBold && Protection != gcpHidden) {
        column->Editing = focusable(Protection);
        column->Focusing = focusable(Protection);
        if (!column->Focusing)
            column->ShowEditButtons = false;
    }
    if (FGrid)
        FGrid->Model()->RefreshAll();
}

void TQuantumDresser::SetFieldLeftWidthProperties(const QString& FieldName, int Left, int Width)
{
    TVirtualDresser::SetFieldLeftWidthProperties(FieldName, Left, Width);
    TDresserItem* column = GetColumnByFieldName(FieldName);
    // A Width of -1 leaves the column's width alone, though the base class has already received
    // the call.
    if (!column || Width == -1 || !FGrid)
        return;
    // Works out the grid's width with the old column width swapped for the new one: a grid of 500
    // whose column goes from 80 to 100 gives 520. The result goes to FGridWidth, and the widget
    // itself is not resized here.
    int gridWidth = FGrid->width() - column->Width;
    column->Width = Width;
    FGrid->setColumnWidth(ColumnIndexOf(FieldName), Width);
    gridWidth += Width;
    FGridWidth = gridWidth;
}

void TQuantumDresser::ProcessEachRecordOnBuild(const QString& RecordID)
{
    TVirtualDresser::ProcessEachRecordOnBuild(RecordID);
    const QString heading = GetInternalRowHeading(RecordID);
    // A record whose heading is "-1" gets no title. StopBuildingFields sizes the heading column
    // from the titles gathered here, so the records have to be processed before it runs.
    if (heading != QStringLiteral("-1"))
        FInternalRowTitles.insert(RecordID, heading);
}

void TQuantumDresser::SetHeadingTitleList(const QStringList& titles)
{
    // An empty list leaves the present titles in place.
    if (!titles.isEmpty())
        fColumnTitles = titles;
}

int TQuantumDresser::GetColumnWidth(const QString& FieldName) const
{
    const TDresserItem* column = GetColumnByFieldName(FieldName);
    return column ? column->Width : 0;
}

void TQuantumDresser::SetColumnVisible(const QString& FieldName, bool Visible)
{
    if (TDresserItem* column = GetColumnByFieldName(FieldName)) {
        // Both places need the change: the view hides the column, while GridCellFlags and the
        // focus code read the Visible flag.
        column->Visible = Visible;
        FGrid->setColumnHidden(ColumnIndexOf(FieldName), !Visible);
    }
}

// ---- sizes

int TQuantumDresser::ResolveRecordCount(int Count)
{
    // A count of -1 asks for the data set's own record count; any other value is used as given.
    return Count == -1 && FDataSet ? FDataSet->RecordCount() : Count;
}

// The fixed-rows placements fit the grid to its records, with a height that can be capped by the
// parent. The other placements fill the parent's height less the margin. Without a grid, data set
// or parent nothing is changed.
void TQuantumDresser::SetGridHeightProperty(int RecordCount)
{
    QWidget* parent = FGrid ? FGrid->parentWidget() : nullptr;
    if (!FGrid || !FDataSet || !parent)
        return;
    const int available = parent->height() - FGridHeightMargin;
    if (FGridPlacement == gptCenterFixedRows || FGridPlacement == gptCenterFixedRowsScroll ||
        FGridPlacement == gptFixedLeftRowsHeight) {
        if (FDataSet->ControlsDisabled())
            FDataSet->EnableControls();
        // With no records there are no rows to fit, so the method ends here and also skips the
        // height limit and the centring below.
        const int records = ResolveRecordCount(RecordCount);
        if (records == 0)
            return;
        FARowHeight = FGrid->DataRowHeight();
        TableGridHeightInput in;
        in.RowHeight = FARowHeight;
        in.RecordCount = records;
        in.LineWidth = FGrid->GridLineWidth();
        in.HeaderHeight = FGrid->HeaderHeight();
        in.FooterHeight = FGrid->FooterHeight();
        in.HScrollBarHeight = FGrid->horizontalScrollBar()->sizeHint().height();
        // A grid of 500 in a parent of 400 counts as having a horizontal bar, whether or not one
        // is visible at the moment.
        in.HScrollBarShown =
            parent->width() < FGrid->width() || FGrid->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
        in.ParentClientHeight = parent->height();
        in.HeightMargin = FGridHeightMargin;
        const GridHeightResult height = TableGridHeight(in);
        FGrid->setGeometry(FGrid->x(), 0, FGrid->width(), height.Height);
        // A capped grid scrolls vertically, so it is widened by one bar to keep its columns in
        // full view. The flag makes this happen once, or each further call would widen the grid
        // again.
        if (height.Capped && !FAddedVScrollBarToTotalWidth) {
            // No grouped columns here: one scroll bar width.
            FGrid->resize(FGrid->width() + verticalScrollBarWidth(FGrid), FGrid->height());
            FTotalWidth = FGrid->width();
            FAddedVScrollBarToTotalWidth = true;
        }
    } else {
        if (FDataSet->RecordCount() > 0)
            FARowHeight = FGrid->DataRowHeight();
        FGrid->setGeometry(FGrid->x(), 0, FGrid->width(), available);
        // QWIDGETSIZE_MAX is Qt's value for no limit, so a maximum height that is already in place
        // is kept.
        if (FGrid->maximumHeight() == QWIDGETSIZE_MAX)
            FGrid->setMaximumHeight(FGrid->height());
        if (!FAddedVScrollBarToTotalWidth) {
            FTotalWidth = FGrid->width();
            FAddedVScrollBarToTotalWidth = true;
        }
    }
    // The test for 40 keeps the limit from becoming tiny or negative while the parent is still
    // small. A parent of 300 gives a limit of 280.
    if (parent->height() > 40 && FGrid->maximumHeight() == QWIDGETSIZE_MAX)
        FGrid->setMaximumHeight(parent->height() - 20);
    // A grid of 500 in a parent of 800 moves to 150. One as wide as the parent or wider keeps its
    // position.
    if ((FGridPlacement == gptCenterFixedRows || FGridPlacement == gptCenterHeightScroll) &&
        FGrid->width() < parent->width())
        FGrid->move((parent->width() - FGrid->width()) / 2, FGrid->y());
}

void TQuantumDresser::SetGridWidthAndPos(int LeftMarginFromParent)
{
    QWidget* parent = FGrid ? FGrid->parentWidget() : nullptr;
    if (!FGrid || !parent)
        return;
    TableGridPlacementInput in;
    in.Placement = FGridPlacement;
    in.ParentClientWidth = parent->width();
    // The width the grid would have without an earlier narrowing: a page
    // sized while its host was not laid out yet gets its columns back.
    in.GridWidth = FGrid->width() + FNarrowedBy;
    in.Left = FGrid->x();
    in.LeftMarginFromParent = LeftMarginFromParent;
    in.GridIndent = FGridIndent;
    const TableGridPlacementResult out = TableGridPlacement(in);
    // Keeps what was cut off for the next call: a grid of 600 placed at 500 stores 100, and the
    // next call starts again from 500 + 100.
    FNarrowedBy = qMax(0, in.GridWidth - out.Width);
    if (out.BothScrollBars)
        FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FGrid->setGeometry(out.Left, FGrid->y(), out.Width, FGrid->height());
}

void TQuantumDresser::SetLeftEdge(int LE)
{
    if (FGrid)
        FGrid->move(LE, FGrid->y());
}

int TQuantumDresser::Bottom()
{
    // QRect::bottom() is the last row inside the rectangle, hence the 1: a top of 10 and a height
    // of 100 give 109 + 1 = 110.
    return FGrid ? FGrid->geometry().bottom() + 1 : 0;
}

// ---- cells

void TQuantumDresser::DisplayText(const QString& RecordID, const QString& FieldName, QString& AText)
{
    TVirtualDresser::DisplayText(RecordID, FieldName, AText);
    // The heading column shows the title gathered during the build in place of the base class
    // text, and stays blank for a record without one.
    if (FieldName.compare(kInternalRowHeading, Qt::CaseInsensitive) == 0)
        AText = FInternalRowTitles.value(RecordID);
}

// Looks at the protection of the single cell, so a column can take focus in one record and refuse
// it in another.
bool TQuantumDresser::AllowFocus(const QString& RecordID, const QString& FieldName)
{
    return !FReadOnly && focusable(GetCellProtection(RecordID, FieldName));
}

bool TQuantumDresser::CanFocusRecord(const QString& RecordID)
{
    // Calls the base class lookup, which depends on the record, and not the FirstFocusField
    // without arguments, which just names column 1.
    const QString first = TVirtualDresser::FirstFocusField(RecordID);
    // A required first field decides alone. Otherwise the record can be entered if either the
    // active field or the first field takes focus there.
    if (!first.isEmpty() && FirstFocusFieldIsRequired(RecordID))
        return AllowFocus(RecordID, first);
    return AllowFocus(RecordID, GetActiveField()) || AllowFocus(RecordID, first);
}

const TcxStyle* TQuantumDresser::GetContentStyle(int Record, int Item)
{
    const TDresserItem* column = Column(Item);
    if (!FGrid || !column || Record < 0)
        return nullptr;
    const QString id = FGrid->Model()->RecordId(Record);
    const TOGridCellProtection protection = GetCellProtection(id, column->FieldName);
    const bool focused = Record == FGrid->FocusedRecord();
    // The cell being edited has its own style, except under gcpInvisibleText, where the style of
    // the protection still applies.
    if (protection != gcpInvisibleText && focused && FGrid->IsEditing() && Item == FGrid->FocusedItem())
        return GetStyleEditingCell();
    return GetStyleOfProtection(protection, focused, false);
}

// Answers true for a cell that refuses focus and for a click outside the known columns and
// records.
bool TQuantumDresser::HandleCellProtectionClick(int Record, int Item)
{
    const TDresserItem* column = Column(Item);
    if (!column || Record < 0)
        return true;
    return !focusable(GetCellProtection(FGrid->Model()->RecordId(Record), column->FieldName));
}

void TQuantumDresser::SetOnEditValueChanged(const QString& FieldName, const TNotifyMethod& evHandler)
{
    if (TDresserItem* column = GetColumnByFieldName(FieldName))
        column->OwnChangeHandler = evHandler;
}

void TQuantumDresser::SetOnEditValidateEvent(const QString& FieldName, TValidateEvent evHandler)
{
    // The handler is kept on the editor properties, so the call has no effect for an unknown field
    // or a column without properties.
    if (TDresserItem* column = GetColumnByFieldName(FieldName)) {
        if (CellEditorProperties* props = column->Properties())
            props->OnValidate = std::move(evHandler);
    }
}

QString TQuantumDresser::GetDetailFormCaption(const QString&, const QString& FieldName) const
{
    const TDresserItem* column = GetColumnByFieldName(FieldName);
    return column ? column->Caption : QString();
}

// ---- DataSetGridPolicy

QString TQuantumDresser::GridDisplayText(int record, int item, const QVariant& value)
{
    const TDresserItem* column = Column(item);
    if (!column)
        return QString();
    // The column's formatting comes first, because DisplayText takes that text and may replace it.
    QString text = ValueText(*column, value);
    DisplayText(FGrid->Model()->RecordId(record), column->FieldName, text);
    return text;
}

// Selectable means here that the cell may take focus, which the focus handler in InitDresser
// tests. Editable is decided on its own, from CanEditCell, the column's Editing flag and the two
// read-only locks, so a cell can be selectable without being editable.
Qt::ItemFlags TQuantumDresser::GridCellFlags(int record, int item)
{
    const TDresserItem* column = Column(item);
    if (!column || !column->Visible)
        return Qt::NoItemFlags;
    const QString id = FGrid->Model()->RecordId(record);
    Qt::ItemFlags flags = Qt::NoItemFlags;
    if (column->Focusing && AllowFocus(id, column->FieldName))
        flags |= Qt::ItemIsSelectable;
    bool allowed = false;
    CanEditCell(id, column->FieldName, allowed);
    if (allowed && column->Editing && !FGridReadOnly && !FReadOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant TQuantumDresser::GridCellStyle(int record, int item, int role)
{
    return StyleRoleValue(GetContentStyle(record, item), role);
}

// The record argument is not used, so the row is not chosen here; WriteCellValue receives just the
// column and the value.
bool TQuantumDresser::GridSetValue(int, int item, const QVariant& value)
{
    const TDresserItem* column = Column(item);
    if (!column)
        return false;
    FSummaryCache.clear();
    return WriteCellValue(*column, value);
}

// ---- focus and editing

QString TQuantumDresser::FirstFocusField()
{
    // Column 0 is passed over because StartBuildingFields puts a hidden field first. With fewer
    // than two columns the name is empty.
    const TDresserItem* second = Column(1);
    return second ? second->FieldName : QString();
}

void TQuantumDresser::EnableValidRecordEventHandlers()
{
    // A second call must not connect again, or each change of cell would be handled twice.
    if (!FGrid || FValidRecordHandlers)
        return;
    FValidRecordHandlers = true;
    FFocusConnection =
        connect(FGrid, &DataSetGrid::focusedCellChanged, this, [this](int record, int, int oldRecord, int) {
            // Set while the handlers below move the focus themselves; without this check that move
            // would call them again.
            if (FRefocusing)
                return;
            if (record != oldRecord)
                GridFocusedRecordChanged(record);
            else
                GridFocusedItemChanged();
        });
}

void TQuantumDresser::DisableValidRecordEventHandlers()
{
    if (FFocusConnection)
        disconnect(FFocusConnection);
    FValidRecordHandlers = false;
}

// While ValidRecord() is false, the focus is sent back to the first focus field of the record. It
// stays put if that field is unknown, hidden or already focused.
void TQuantumDresser::GridFocusedItemChanged()
{
    if (FGrid->FocusedRecord() < 0 || ValidRecord())
        return;
    const int item = ColumnIndexOf(TVirtualDresser::FirstFocusField(GetActiveRecordID()));
    if (item >= 0 && Column(item)->Visible && item != FGrid->FocusedItem()) {
        FRefocusing = true;
        FGrid->SetFocusedCell(FGrid->FocusedRecord(), item);
        FRefocusing = false;
    }
}

// A record that fails ValidRecord() pulls the focus to its first focus field, and the editor opens
// there if the grid has the keyboard focus. AfterFocusedRecordChanged runs last in every case,
// also when no record is focused.
void TQuantumDresser::GridFocusedRecordChanged(int Record)
{
    if (Record >= 0 && !ValidRecord()) {
        const QString first = TVirtualDresser::FirstFocusField(GetActiveRecordID());
        const int item = ColumnIndexOf(first);
        if (!first.isEmpty() && item >= 0) {
            FRefocusing = true;
            FGrid->SetFocusedCell(Record, item);
            FRefocusing = false;
            if (FGrid->hasFocus())
                FGrid->EditFocusedCell();
        }
    }
    AfterFocusedRecordChanged(Record);
}

bool TQuantumDresser::GridKeyDown(QKeyEvent* event)
{
    // Past the last record, the arrow key appends one where the grid takes
    // new records.
    const bool appending = FGridType == gtVariableRecords && !FReadOnly && !FGridReadOnly;
    // With 5 records the focused one has to be number 4. In an empty grid a focused record of -1
    // matches 0 - 1, so the key appends there too. A data set already in dsInsert is left alone,
    // so pressing the key again does not add another record.
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier && appending && FDataSet &&
        FDataSet->Active() && FGrid->FocusedRecord() == FGrid->Model()->RecordCount() - 1 &&
        FDataSet->State() != dsInsert) {
        // Read before Append moves the current record, so the focus can go to the same column of
        // the new one.
        const int item = FGrid->FocusedItem();
        FDataSet->Append();
        FGrid->SetFocusedCell(FGrid->Model()->CurrentRecord(), item);
        return true;
    }
    return false;
}

void TQuantumDresser::PositionForDataEntry()
{
    if (!FDataSet || !FDataSet->Active())
        return;
    // Has to come before the lookup, since the first focus field depends on the current record.
    FDataSet->First();
    const QString first = TVirtualDresser::FirstFocusField(CurrentRecordID());
    const int item = ColumnIndexOf(first);
    const int record = FGrid->Model()->CurrentRecord();
    if (record >= 0 && item >= 0)
        FGrid->SetFocusedCell(record, item);
}

void TQuantumDresser::StartEdit()
{
    if (FGrid && FGrid->hasFocus() && (FGrid->Model()->flags(FGrid->currentIndex()) & Qt::ItemIsEditable))
        FGrid->EditFocusedCell();
}

void TQuantumDresser::StopGridEditing()
{
    TVirtualDresser::StopGridEditing();
    if (FGrid && FGrid->hasFocus())
        FGrid->clearFocus();
}

void TQuantumDresser::PostEditingData()
{
    if (FGrid)
        FGrid->CommitEditor();
}

// Stops editing as well as appending with the arrow key, until InitDresser lifts the lock. The
// refresh lets the cells pick up their new flags.
void TQuantumDresser::SetGridReadOnly()
{
    FGridReadOnly = true;
    if (FGrid)
        FGrid->Model()->RefreshAll();
}

void TQuantumDresser::FocusGrid()
{
    if (FGrid)
        FGrid->setFocus();
}

void TQuantumDresser::MoveFocusedCell(bool GoForward)
{
    if (FGrid)
        FGrid->FocusNextCell(GoForward);
}

QString TQuantumDresser::GetActiveRecordID()
{
    if (!FGrid || FGrid->FocusedRecord() < 0)
        return QString();
    return FGrid->Model()->RecordId(FGrid->FocusedRecord());
}

QString TQuantumDresser::GetActiveField()
{
    const TDresserItem* column = FGrid ? Column(FGrid->FocusedItem()) : nullptr;
    return column ? column->FieldName : QString();
}

void TQuantumDresser::SetActiveField(const QString& FieldName)
{
    const int item = ColumnIndexOf(FieldName);
    // Without a current record the model's -1 is raised to 0, so the focus goes to the first
    // record.
    if (FGrid && item >= 0 && Column(item)->Visible)
        FGrid->SetFocusedCell(qMax(0, FGrid->Model()->CurrentRecord()), item);
}

// Needs at least one column with a summary. An active field of kind CheckGroup rules the update
// out, while a missing entry for the active field does not.
bool TQuantumDresser::CanUpdateFooterOnBaseValueChange()
{
    bool summaries = false;
    for (const auto& column : FColumns)
        summaries = summaries || column->SummaryKind != skNone;
    const TCellProperty* active = fieldEntry(GetActiveField());
    return summaries && (!active || active->EditType != EditKind::CheckGroup);
}

void TQuantumDresser::RepeatLastNumber()
{
    const bool numeric = LastNumberIsNumeric();
    const TDresserItem* column = FGrid ? Column(FGrid->FocusedItem()) : nullptr;
    if (!numeric || !column || !FDataSet)
        return;
    FDataSet->Edit();
    // Just a cell with gcpNone takes the number. Under any other protection nothing is written,
    // but the post and the step to the next cell still follow.
    if (GetCellProtection(CurrentRecordID(), column->FieldName) == gcpNone)
        WriteCellValue(*column, FLastNumberEntered);
    if (FDataSet->State() == dsEdit || FDataSet->State() == dsInsert)
        FDataSet->Post();
    FGrid->FocusNextCell(true);
}

// ---- footer

bool TQuantumDresser::summaryOf(int item, double& value)
{
    const TDresserItem* column = Column(item);
    if (!column || column->SummaryKind == skNone || !FGrid)
        return false;
    // Results without a value are cached too, with FSummaryValid telling them apart. That map is
    // not emptied with the cache, but it is read just for items found in the cache, and both are
    // written together below.
    if (auto it = FSummaryCache.constFind(item); it != FSummaryCache.constEnd()) {
        value = *it;
        return FSummaryValid.value(item);
    }
    const DataSetTableModel* model = FGrid->Model();
    int count = 0;
    double sum = 0;
    double low = 0;
    double high = 0;
    for (int record = 0; record < model->RecordCount(); ++record) {
        const QVariant cell = model->Value(record, item);
        // Empty cells are not counted, so they do not pull the average or the minimum towards 0:
        // the cells 4, empty and 8 average 12 / 2 = 6.
        if (!cell.isValid())
            continue;
        const double number = cell.toDouble();
        // The first counted cell sets both bounds. Starting from 0 would give the cells 4 and 8 a
        // minimum of 0.
        low = count == 0 ? number : qMin(low, number);
        high = count == 0 ? number : qMax(high, number);
        sum += number;
        ++count;
    }
    // Counting no cells is a proper result of 0, whereas a sum, minimum, maximum or average of no
    // cells has no value.
    bool valid = count > 0 || column->SummaryKind == skCount;
    switch (column->SummaryKind) {
    case skSum:
        value = sum;
        break;
    case skMin:
        value = low;
        break;
    case skMax:
        value = high;
        break;
    case skCount:
        value = count;
        break;
    case skAverage:
        value = count > 0 ? sum / count : 0;
        break;
    default:
        valid = false;
        break;
    }
    FSummaryCache.insert(item, value);
    FSummaryValid.insert(item, valid);
    return valid;
}

// Without a valid summary the text is empty, so a summed column of empty cells shows nothing
// rather than 0.
QString TQuantumDresser::footerText(int item)
{
    double value = 0;
    if (!summaryOf(item, value))
        return QString();
    const TDresserItem* column = Column(item);
    return LocaleNumberText(column->SummaryFormat.isEmpty() ? FloatToStr(value)
                                                            : FormatFloat(column->SummaryFormat, value));
}

// The index counts the columns that have a summary, not all columns: with summaries on items 2 and
// 5, index 1 answers for item 5. A negative index, one past the last summary or a summary without
// a value gives 0.
double TQuantumDresser::SummaryValue(int indxSummary)
{
    int index = 0;
    for (int item = 0; item < ColumnCount(); ++item) {
        if (FColumns[size_t(item)]->SummaryKind == skNone)
            continue;
        if (index++ == indxSummary) {
            double value = 0;
            return summaryOf(item, value) ? value : 0;
        }
    }
    return 0;
}
