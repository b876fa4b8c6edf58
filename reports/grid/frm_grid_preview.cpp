/*
 * Draws a grid report's matrix in a table and passes the user's commands on to GridPreviewLogic.
 * BeforeShow collects the options and the matrix from the grid module and hands them to
 * ShowMatrix, which builds a new logic object and gives the model a plain pointer to it. Model
 * rows start below the title rows, so a table index goes through GridRow before the logic is asked
 * about it. The popup commands work on the table's current cell and repaint through Refresh.
 */
#include "reports/grid/frm_grid_preview.h"

#include <QFont>
#include <QHeaderView>
#include <QKeySequence>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/dm_vm_user_roles.h"
#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/system/message_sink.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/matrix/vm_custom_data.h"
#include "reports/grid/dm_vm_grid_rep_output.h"
#include "reports/grid/grid_report_texts.h"
#include "reports/grid/vm_grid_rep_module.h"

namespace {

// The program's user roles; nullptr before the program state exists.
const TdmVMUserRoles* programUserRoles()
{
    // The cast gives nullptr both for an unset pointer and for an object of another type, so one
    // test covers both.
    auto* vars = dynamic_cast<TVM_Vars*>(CurrentProgramVars);
    return vars ? vars->Settings().UserRoles.get() : nullptr;
}

} // namespace

// ---- model

void GridPreviewModel::SetLogic(GridPreviewLogic* Logic)
{
    // The logic determines the row and column counts, so exchanging it has to be a full model
    // reset; the view then drops the indexes that belonged to the old matrix.
    beginResetModel();
    m_logic = Logic;
    endResetModel();
}

// Reports the cells as changed so that the view reads their texts and colours again. It announces
// no new row or column count and no new titles; those need the reset in SetLogic.
void GridPreviewModel::Refresh()
{
    // An empty table has no last cell, and index(-1, -1) would be invalid.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Turns a table row into a matrix row: with two title rows, table row 0 is matrix row 2. An
// invalid index has row -1 and would give 1 here, so its validity has to be tested by the caller.
int GridPreviewModel::GridRow(const QModelIndex& index) const
{
    return m_logic ? index.row() + m_logic->FixedRows() : -1;
}

int GridPreviewModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, hence 0 for a valid parent. A matrix of 12 rows with 2 title rows
    // gives 10 table rows.
    return parent.isValid() || !m_logic ? 0 : m_logic->RowCount() - m_logic->FixedRows();
}

// Columns are not shifted as rows are, so a table column can go to the logic unchanged.
int GridPreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_logic ? 0 : m_logic->ColumnCount();
}

// Works out each role from the logic on every request and caches nothing, so a change in the logic
// shows as soon as the view asks again.
QVariant GridPreviewModel::data(const QModelIndex& index, int role) const
{
    if (!m_logic || !index.isValid())
        return {};
    const int row = GridRow(index);
    switch (role) {
    case Qt::DisplayRole: {
        // The split row is painted blank.
        const QString text = m_logic->CellText(row, index.column());
        return text == GridTexts::SplitText ? QString() : text;
    }
    case Qt::TextAlignmentRole: {
        // Labels are centred; figures (and "n/a") sit at the right.
        const QString text = m_logic->CellText(row, index.column());
        // A label is recognised by its text, not by its row, so a cell that reads like AveDesc()
        // is centred wherever it stands.
        const bool label = text == m_logic->AveDesc() || text == GridTexts::SplitText;
        return label ? int(Qt::AlignHCenter | Qt::AlignBottom) : int(Qt::AlignRight | Qt::AlignVCenter);
    }
    case Qt::ForegroundRole: {
        const GridCellPaint paint = m_logic->CellPaint(row, index.column());
        // Only value cells bring their own text colour; an empty variant leaves the choice to the
        // view.
        return paint.kind == GridCellPaint::Value ? QVariant(paint.text) : QVariant();
    }
    case Qt::BackgroundRole: {
        const GridCellPaint paint = m_logic->CellPaint(row, index.column());
        // The fixed grey takes precedence over paint.background. For other cells an invalid colour
        // means the normal background.
        if (paint.kind == GridCellPaint::Label || paint.kind == GridCellPaint::Split)
            return QColor(0xF0, 0xF0, 0xF0);
        return paint.background.isValid() ? QVariant(paint.background) : QVariant();
    }
    case Qt::FontRole: {
        if (m_logic->CellPaint(row, index.column()).kind != GridCellPaint::Label)
            return {};
        QFont font;
        font.setUnderline(true);
        return font;
    }
    default:
        return {};
    }
}

// Joins the title rows of one column with line breaks, so two title rows make a header of two
// lines.
QVariant GridPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_logic || role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    QStringList titles;
    for (int r = 0; r < m_logic->FixedRows(); ++r)
        titles << m_logic->CellText(r, section);
    return titles.join(QLatin1Char('\n'));
}

// ---- page

TfrmGridPreview::TfrmGridPreview(QWidget* AOwner) : TfrmVmDataEntryChild(AOwner)
{
    setObjectName(QStringLiteral("frmGridPreview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    sgMainData = new QTableView(this);
    sgMainData->setObjectName(QStringLiteral("sgMainData"));
    FModel = new GridPreviewModel(sgMainData);
    sgMainData->setModel(FModel);
    sgMainData->verticalHeader()->hide();
    sgMainData->verticalHeader()->setDefaultSectionSize(18);
    sgMainData->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    sgMainData->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // With this policy Qt emits customContextMenuRequested, on which the handler below depends.
    sgMainData->setContextMenuPolicy(Qt::CustomContextMenu);
    sbarFarmName = new QStatusBar(this);
    sbarFarmName->setObjectName(QStringLiteral("sbarFarmName"));
    sbarFarmName->setSizeGripEnabled(false);
    layout->addWidget(sgMainData);
    layout->addWidget(sbarFarmName);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ShowFarmInfo1 = PopupMenu1->addAction(GridTexts::ShowFarmInfo, this, &TfrmGridPreview::ShowFarmInfo);
    PopupMenu1->addSeparator();
    mnuHighlightFarm = PopupMenu1->addAction(GridTexts::HighlightFarm, this, &TfrmGridPreview::ToggleHighlight);
    mnuHighlightFarm->setCheckable(true);
    PopupMenu1->addSeparator();
    SortAscending1 = PopupMenu1->addAction(GridTexts::SortAscending, this, [this] { SortCurrentColumn(true); });
    SortDescending1 = PopupMenu1->addAction(GridTexts::SortDescending, this, [this] { SortCurrentColumn(false); });
    PopupMenu1->addSeparator();
    // Deleting asks first; no shortcut deletes without asking.
    DeleteEnterprise1 = PopupMenu1->addAction(GridTexts::DeleteEnterprise, this, &TfrmGridPreview::DeleteCurrentRow);
    DeleteEnterprise1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    UndeleteEnterprise1 =
        PopupMenu1->addAction(GridTexts::UndeleteEnterprise, this, &TfrmGridPreview::UndeleteCurrentRow);
    UndeleteEnterprise1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    N3 = PopupMenu1->addSeparator();
    // These three entries have no slot; they only display the figures that PreparePopupMenu writes
    // into them.
    mnuCount = PopupMenu1->addAction(GridTexts::Count);
    mnuAvg = PopupMenu1->addAction(QStringLiteral("Avg:"));
    mnuStdDev = PopupMenu1->addAction(QStringLiteral("StdDev: "));
    // Adding the actions to the page as well lets their shortcuts work while the menu is closed. A
    // disabled action ignores its shortcut, so ShowMatrix switches the keys off too.
    for (QAction* a : {DeleteEnterprise1, UndeleteEnterprise1})
        addAction(a);

    connect(sgMainData, &QTableView::clicked, this, &TfrmGridPreview::cellClicked);
    connect(sgMainData, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = sgMainData->indexAt(pos);
        if (!FLogic || !index.isValid() || !FLogic->IsDataRow(FModel->GridRow(index)))
            return;
        // The menu texts and the commands refer to the current cell, so it must move to the
        // clicked one before the menu is prepared.
        sgMainData->setCurrentIndex(index);
        PreparePopupMenu();
        PopupMenu1->popup(sgMainData->viewport()->mapToGlobal(pos));
    });
}

TfrmGridPreview::~TfrmGridPreview() = default;

void TfrmGridPreview::BeforeShow()
{
    TfrmVmDataEntryChild::BeforeShow();
    auto* module = dynamic_cast<TVmGridRepModule*>(GetVM_Module());
    if (!module)
        return;
    // Database and client may each be missing. The matrix is shown even then, with the default
    // options, and without a database the caption is empty.
    TVmLocalDatabaseFile* database = module->VmDbConn();
    TdmVelmorDbClient* client = database ? database->VelmorFileTables() : nullptr;
    GridPreviewOptions options;
    if (client) {
        const RankingDbProgramState& state = client->ProgramState();
        options.ThisIsVelmor = state.ThisIsVelmor();
        options.WebEdition = state.StartedFromLdplus();
        TClientDataSet* control = client->SavedOptions().cdsRepControlOpts();
        // Only the first record counts; a closed or empty dataset leaves the defaults in place.
        if (control && control->Active() && !control->IsEmpty()) {
            control->First();
            options.ShowMedianNotAverage = control->FieldByName(QStringLiteral("ShowMedianNotAverage"))->AsBoolean();
            options.ShowNameInPopUpBox = control->FieldByName(QStringLiteral("ShowNameInPopUpBox"))->AsBoolean();
            options.HighlightAllEntAsOne = control->FieldByName(QStringLiteral("HighlightAllEntAsOne"))->AsBoolean();
            options.StatusBarContentCode = control->FieldByName(QStringLiteral("StatusBarContentCode"))->AsInteger();
        }
    }
    // Depends on WebEdition, so it has to follow the reading of the program state.
    options.MayMarkDeleted = GridRowMarkAllowed(programUserRoles(), options.WebEdition);
    ShowMatrix(module->GridOutput()->Matrix(), options, database, database ? database->CurrentGridDesc() : QString());
}

// May be called repeatedly: each call replaces the logic and resets the caption, which drops the
// description of an earlier sort.
void TfrmGridPreview::ShowMatrix(TVM_CustomData& Matrix, const GridPreviewOptions& Options,
                                 TVmLocalDatabaseFile* Database, const QString& FixedCaption)
{
    FLogic = std::make_unique<GridPreviewLogic>(Matrix, Options, Database);
    FLogic->BeforeShow();
    // The assignment above has destroyed the previous logic, so the model must get the new pointer
    // before the table reads another cell.
    FModel->SetLogic(FLogic.get());
    FsFixedCaption = FixedCaption;
    FCaption = FixedCaption;
    sbarFarmName->showMessage(Options.ThisIsVelmor ? GridTexts::StatusFarm : GridTexts::StatusClient);
    // The web edition hides the marking commands even when the options allow marking.
    const bool marks = !Options.WebEdition && Options.MayMarkDeleted;
    for (QAction* a : {DeleteEnterprise1, UndeleteEnterprise1, N3}) {
        a->setVisible(marks);
        a->setEnabled(marks);
    }
    sgMainData->horizontalHeader()->setDefaultSectionSize(90);
}

// Gives -1 when there is no current cell. ToggleHighlight and DeleteCurrentRow hand even that
// value on to the logic.
int TfrmGridPreview::currentGridRow() const
{
    const QModelIndex index = sgMainData->currentIndex();
    return index.isValid() ? FModel->GridRow(index) : -1;
}

void TfrmGridPreview::refresh()
{
    FModel->Refresh();
}

void TfrmGridPreview::cellClicked(const QModelIndex& index)
{
    // A click outside the data rows keeps the previous status text.
    if (!FLogic || !FLogic->IsDataRow(FModel->GridRow(index)))
        return;
    sbarFarmName->showMessage(FLogic->StatusText(FModel->GridRow(index)));
}

// Expects the current cell to be set already. For the delete entries it changes only the
// visibility; whether they are enabled stays as ShowMatrix decided.
void TfrmGridPreview::PreparePopupMenu()
{
    if (!FLogic)
        return;
    const GridPreviewMenu menu = FLogic->Menu(currentGridRow(), sgMainData->currentIndex().column());
    ShowFarmInfo1->setText(menu.showInfo);
    DeleteEnterprise1->setText(menu.deleteRow);
    UndeleteEnterprise1->setText(menu.undeleteRow);
    for (QAction* a : {DeleteEnterprise1, UndeleteEnterprise1, N3})
        a->setVisible(menu.deleteVisible);
    mnuCount->setText(menu.count);
    mnuAvg->setText(menu.average);
    mnuStdDev->setText(menu.stdDev);
    mnuHighlightFarm->setText(menu.highlight);
    mnuHighlightFarm->setChecked(menu.highlightChecked);
}

void TfrmGridPreview::ShowFarmInfo()
{
    if (FLogic && FLogic->IsDataRow(currentGridRow()))
        Messages().information(FLogic->CellDetails(currentGridRow()));
}

void TfrmGridPreview::ToggleHighlight()
{
    if (!FLogic)
        return;
    FLogic->ToggleHighlight(currentGridRow());
    refresh();
}

void TfrmGridPreview::SortCurrentColumn(bool Ascending)
{
    if (!FLogic || !FLogic->IsDataRow(currentGridRow()))
        return;
    const QString sorted = FLogic->SortColumn(sgMainData->currentIndex().column(), Ascending);
    // Starts from the fixed caption each time, so sorts do not pile up: "Farms" sorted by A and
    // then by B reads "Farms; B". An empty description leaves the caption alone.
    if (!sorted.isEmpty())
        FCaption = FsFixedCaption + QStringLiteral("; ") + sorted;
    refresh();
}

void TfrmGridPreview::DeleteCurrentRow()
{
    // The table is repainted only when the logic returns true.
    if (FLogic && FLogic->DeleteRow(currentGridRow(), true, Messages()))
        refresh();
}

void TfrmGridPreview::UndeleteCurrentRow()
{
    if (FLogic && FLogic->IsDataRow(currentGridRow()) && FLogic->UndeleteRow(currentGridRow()))
        refresh();
}
