/*
 * Provides the two option pages of the grid reports: one for sorting, highlighting and the percent
 * split, one for ticking the measures to report. Both load the module's TRankRepOpts into their
 * controls in BeforeShow and write them back in BeforeClose; in between, edits live in the
 * controls and are merely announced with NotifyModified. Rows of the measure lists correspond to
 * slVariableList by position, so that list must keep its order and length while a page is open.
 * The data page refuses to close until at least one measure is ticked.
 */
#include "reports/grid/frm_grid_rep_opts.h"

#include <QPushButton>

#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/grid/grid_rep_options.h"
#include "reports/grid/grid_report_items.h"
#include "reports/grid/grid_report_texts.h"
#include "ui_frm_grid_rep_opts_data.h"
#include "ui_frm_grid_rep_opts_display.h"

namespace {

// Reads a flag from the first record of the control options. A missing, closed or empty dataset
// gives false, so the caller cannot tell "off" from "not stored".
bool controlFlag(TdmVelmorDbClient& client, const char* name)
{
    TClientDataSet* control = client.SavedOptions().cdsRepControlOpts();
    if (!control || !control->Active() || control->IsEmpty())
        return false;
    control->First();
    return control->FieldByName(QLatin1String(name))->AsBoolean();
}

} // namespace

// ---- display page

TfrmGridRepOptsFm_Display::TfrmGridRepOptsFm_Display(QWidget* AOwner)
    : TfrmVmDataEntryChild(AOwner), ui(std::make_unique<Ui::TfrmGridRepOptsFm_Display>())
{
    ui->setupUi(this);
    rbtnAllColumns = ui->rbtnAllColumns;
    rbtnOneColumn = ui->rbtnOneColumn;
    rbtnUnsorted = ui->rbtnUnsorted;
    cbxSelectOneItem = ui->cbxSelectOneItem;
    chkbxHighLightOne = ui->chkbxHighLightOne;
    cbxSelectOneFarm = ui->cbxSelectOneFarm;
    chkbxTopBottomPct = ui->chkbxTopBottomPct;
    spnedtShowPct = ui->spnedtShowPct;
    chkbxDropZeroCols = ui->chkbxDropZeroCols;
    // Set before the signals are connected, because lowering the maximum can clamp the value and
    // that must not count as an edit.
    spnedtShowPct->setMaximum(kMaxGridSplitPercent);

    // The clicked signal comes from the user, not from setChecked, so loading the radio buttons in
    // BeforeShow reports no edit. All three share the handler so that leaving the one-column
    // choice also disables the measure list.
    for (QRadioButton* radio : {rbtnAllColumns, rbtnOneColumn, rbtnUnsorted}) {
        connect(radio, &QRadioButton::clicked, this, [this] {
            cbxSelectOneItem->setEnabled(rbtnOneColumn->isChecked());
            NotifyModified();
        });
    }
    for (QComboBox* combo : {cbxSelectOneItem, cbxSelectOneFarm})
        connect(combo, &QComboBox::activated, this, [this] { NotifyModified(); });
    connect(chkbxHighLightOne, &QCheckBox::clicked, this, &TfrmGridRepOptsFm_Display::highlightClicked);
    for (QCheckBox* box : {chkbxTopBottomPct, chkbxDropZeroCols})
        connect(box, &QCheckBox::clicked, this, [this] { NotifyModified(); });
    connect(spnedtShowPct, &QSpinBox::valueChanged, this, [this] { NotifyModified(); });
}

TfrmGridRepOptsFm_Display::~TfrmGridRepOptsFm_Display() = default;

QWidget* TfrmGridRepOptsFm_Display::GetMainControl()
{
    return ui->grpTypeOfReport;
}

TVmLocalDatabaseFile* TfrmGridRepOptsFm_Display::Database()
{
    return ModuleDatabase();
}

TRankRepOpts* TfrmGridRepOptsFm_Display::Rank()
{
    return ModuleRankOptions();
}

// Loads the controls from the rank options. A module that has rank options is taken to have a
// database as well.
void TfrmGridRepOptsFm_Display::BeforeShow()
{
    TfrmVmDataEntryChild::BeforeShow();
    TRankRepOpts* rank = Rank();
    if (!rank)
        return;
    const int type = Database()->CurrentRepType();
    cbxSelectOneItem->clear();
    // Combo index i stands for measure i of slVariableList; BeforeClose relies on this to get from
    // the selection back to the measure.
    for (int i = 0; rank->slVariableList && i < rank->slVariableList->Count(); ++i)
        cbxSelectOneItem->addItem(rank->slVariableList->Objects(i)->DisplayDescription);
    // These two report types do not offer the one-column sort, so its button and its measure list
    // are disabled.
    const bool prices = type == ReportTypeCode::GridCropPrices || type == ReportTypeCode::GridFeedFed;
    rbtnOneColumn->setEnabled(!prices);
    const GridDisplayChoice choice = GridDisplayChoiceOf(*rank);
    rbtnAllColumns->setChecked(choice.sort == GridSortChoice::AllColumns);
    rbtnOneColumn->setChecked(choice.sort == GridSortChoice::OneColumn);
    rbtnUnsorted->setChecked(choice.sort == GridSortChoice::Unsorted);
    cbxSelectOneItem->setEnabled(choice.sort == GridSortChoice::OneColumn && !prices);
    // Qt selects the first entry by itself when an empty combo box is filled. Resetting to -1
    // keeps the box blank when no sort measure is stored.
    cbxSelectOneItem->setCurrentIndex(-1);
    for (int i = 0; choice.sortMeasure && i < rank->slVariableList->Count(); ++i) {
        // Compares pointers, so the stored sort measure must be the very object in the list, not
        // an equal copy.
        if (rank->slVariableList->Objects(i) == choice.sortMeasure) {
            cbxSelectOneItem->setCurrentIndex(i);
            break;
        }
    }
    chkbxHighLightOne->setChecked(choice.highlightOne);
    cbxSelectOneFarm->setEnabled(choice.highlightOne);
    cbxSelectOneFarm->clear();
    m_farms.clear();
    // The candidates need a database query, so they are loaded only while highlighting is on.
    if (choice.highlightOne) {
        FillFarmList();
        for (size_t i = 0; i < m_farms.size(); ++i) {
            // Without the test for an empty id, a candidate that has no id would be selected
            // although no farm is stored.
            if (!rank->sHLightMarbelID.isEmpty() && m_farms[i].farm.sHdbMainDataId == rank->sHLightMarbelID) {
                cbxSelectOneFarm->setCurrentIndex(int(i));
                break;
            }
        }
    }
    chkbxTopBottomPct->setChecked(choice.showPercent);
    spnedtShowPct->setValue(choice.percent);
    chkbxDropZeroCols->setChecked(choice.dropZeroColumns);
    const RankingDbProgramState& state = Database()->VelmorFileTables()->ProgramState();
    // Both conditions must hold for the client wording; otherwise the texts of the form stay.
    if (state.StartedFromLdplus() && !state.ThisIsVelmor()) {
        ui->grpHighlightFarm->setTitle(LdTranslate(GridTexts::HighlightClient));
        chkbxHighLightOne->setText(LdTranslate(GridTexts::OneClient));
        chkbxTopBottomPct->setText(LdTranslate(GridTexts::TopBottomClients));
    }
}

// Collects the controls into a fresh choice and stores it in the rank options. Without rank
// options nothing is stored, but the base class still gets its call.
void TfrmGridRepOptsFm_Display::BeforeClose()
{
    TRankRepOpts* rank = Rank();
    if (rank) {
        GridDisplayChoice choice;
        // Unsorted is also the result when none of the buttons is checked.
        choice.sort = rbtnAllColumns->isChecked() ? GridSortChoice::AllColumns
            : rbtnOneColumn->isChecked()          ? GridSortChoice::OneColumn
                                                  : GridSortChoice::Unsorted;
        const int item = cbxSelectOneItem->currentIndex();
        // With nothing selected the index is -1 and sortMeasure keeps its initial value.
        if (item >= 0 && rank->slVariableList && item < rank->slVariableList->Count())
            choice.sortMeasure = rank->slVariableList->Objects(item);
        choice.highlightOne = chkbxHighLightOne->isChecked();
        const int farm = cbxSelectOneFarm->currentIndex();
        // The pointer leads into m_farms and becomes invalid when FillFarmList next empties it, so
        // it is meant only for the store call below.
        if (farm >= 0 && size_t(farm) < m_farms.size())
            choice.farm = &m_farms[size_t(farm)].farm;
        choice.showPercent = chkbxTopBottomPct->isChecked();
        choice.percent = spnedtShowPct->value();
        choice.dropZeroColumns = chkbxDropZeroCols->isChecked();
        StoreGridDisplayChoice(choice, *rank);
    }
    TfrmVmDataEntryChild::BeforeClose();
}

// Switching highlighting off only disables the farm list and keeps its selection. Switching it on
// loads the list again, which clears the farm chosen before.
void TfrmGridRepOptsFm_Display::highlightClicked()
{
    NotifyModified();
    cbxSelectOneFarm->setEnabled(chkbxHighLightOne->isChecked());
    if (chkbxHighLightOne->isChecked())
        FillFarmList();
}

// Fills the combo box and m_farms in step, so that combo index i names m_farms[i]. Both are
// emptied first, so an early return leaves them empty together.
void TfrmGridRepOptsFm_Display::FillFarmList()
{
    cbxSelectOneFarm->clear();
    m_farms.clear();
    TRankRepOpts* rank = Rank();
    if (!rank)
        return;
    TdmVelmorDbClient& client = *Database()->VelmorFileTables();
    const int type = Database()->CurrentRepType();
    bool loaded = false;
    // Each report type has its own candidates and filters; crops, for example, depend on year,
    // history code and the organic flag. For other types nothing is loaded and the list stays
    // empty.
    switch (type) {
    case ReportTypeCode::GridFarm:
    case ReportTypeCode::GridCropPrices:
        loaded =
            client.HighlightCandidates().LoadFarmsForGridHighLightSelection(rank->iYear, client.FCurrRepDataSource);
        break;
    case ReportTypeCode::GridCrop:
        loaded = client.HighlightCandidates().LoadCropsForGridHighLightSelection(rank->iYear, rank->iEntHistCode,
                                                                                 rank->bIsOrganic);
        break;
    case ReportTypeCode::GridLivestock:
        loaded = client.HighlightCandidates().LoadLvstsForGridHighLightSelection(rank->iYear, rank->iEntHistCode,
                                                                                 rank->iLvstContractCode);
        break;
    case ReportTypeCode::GridFeedFed:
        loaded = client.HighlightCandidates().LoadFeedsForGridHighLightSelection(rank->iYear);
        break;
    default:
        break;
    }
    if (!loaded)
        return;
    GridHighlightOptions options;
    options.ShowNameInPopUpBox = controlFlag(client, "ShowNameInPopUpBox");
    options.HighlightAllEntAsOne = controlFlag(client, "HighlightAllEntAsOne");
    options.UseCropAveForThermo = controlFlag(client, "UseCropAveForThermo");
    // Takes the candidates from client.cdsGeneric, so no other query may use that dataset between
    // the load above and this call.
    m_farms = GridHighlightItems(type, client.cdsGeneric, options);
    for (const GridHighlightItem& item : m_farms)
        cbxSelectOneFarm->addItem(item.text);
    // Undoes Qt's automatic selection of the first entry; BeforeShow then selects the stored farm
    // if it is among the candidates.
    cbxSelectOneFarm->setCurrentIndex(-1);
}

// ---- data page

TfrmGridRepOptsFm_Data::TfrmGridRepOptsFm_Data(QWidget* AOwner)
    : TfrmVmDataEntryChild(AOwner), ui(std::make_unique<Ui::TfrmGridRepOptsFm_Data>())
{
    ui->setupUi(this);
    ovcChkLstReportItems = ui->ovcChkLstReportItems;
    lblItemsSelectCount = ui->lblItemsSelectCount;
    connect(ui->btnReportAll, &QPushButton::clicked, this, &TfrmGridRepOptsFm_Data::SelectAll);
    connect(ui->btnReportNone, &QPushButton::clicked, this, &TfrmGridRepOptsFm_Data::UnselectAll);
    connect(ui->btnReportDefault, &QPushButton::clicked, this, &TfrmGridRepOptsFm_Data::SelectDefaults);
    // This signal is raised by changes made in code as well as by the user, so the methods that
    // fill or tick the list block it.
    connect(ovcChkLstReportItems, &QListWidget::itemChanged, this, [this] {
        countTicked();
        NotifyModified();
    });
    countTicked();
}

TfrmGridRepOptsFm_Data::~TfrmGridRepOptsFm_Data() = default;

TRankRepOpts* TfrmGridRepOptsFm_Data::Rank()
{
    return ModuleRankOptions();
}

// Returns 0 when there is no module or no database.
int TfrmGridRepOptsFm_Data::ReportType()
{
    TVmCustomModuleBase* module = GetVM_Module();
    return module && module->VmDbConn() ? module->VmDbConn()->CurrentRepType() : 0;
}

void TfrmGridRepOptsFm_Data::LoadReportItems()
{
    // An item joins the list in its constructor, so setting its flags and check state afterwards
    // would already raise itemChanged and report an edit.
    const QSignalBlocker quiet(ovcChkLstReportItems);
    ovcChkLstReportItems->clear();
    TRankRepOpts* rank = Rank();
    for (int i = 0; rank && rank->slVariableList && i < rank->slVariableList->Count(); ++i) {
        auto* item = new QListWidgetItem(rank->slVariableList->Strings(i), ovcChkLstReportItems);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item that has a check state, so even an unticked row
        // needs one.
        item->setCheckState(Qt::Unchecked);
    }
}

// Sets every row to the answer of the given test, so it also unticks rows and replaces the earlier
// selection. Row i is judged by measure i, which requires the list to be loaded from the current
// slVariableList.
void TfrmGridRepOptsFm_Data::tick(const std::function<bool(const TReportVarRec&)>& which)
{
    TRankRepOpts* rank = Rank();
    {
        // Without the block, changing 40 rows would cause 40 recounts and 40 edit reports. The
        // count is updated once at the end, and reporting is left to the callers because
        // BeforeShow ticks rows too.
        const QSignalBlocker quiet(ovcChkLstReportItems);
        for (int i = 0; rank && i < ovcChkLstReportItems->count(); ++i)
            ovcChkLstReportItems->item(i)->setCheckState(which(*rank->slVariableList->Objects(i)) ? Qt::Checked
                                                                                                  : Qt::Unchecked);
    }
    countTicked();
}

int TfrmGridRepOptsFm_Data::tickedCount() const
{
    int ticked = 0;
    for (int i = 0; i < ovcChkLstReportItems->count(); ++i)
        ticked += ovcChkLstReportItems->item(i)->checkState() == Qt::Checked ? 1 : 0;
    return ticked;
}

void TfrmGridRepOptsFm_Data::countTicked()
{
    lblItemsSelectCount->setText(QString::number(tickedCount()) + LdTranslate(GridTexts::ItemsSelected));
}

// Asks the base class first and then requires a ticked row; returning false refuses the close, so
// an empty selection is not accepted here.
bool TfrmGridRepOptsFm_Data::BeforeCloseQuery()
{
    if (!TfrmVmDataEntryChild::BeforeCloseQuery())
        return false;
    if (tickedCount() > 0)
        return true;
    Messages().information(LdTranslate(GridTexts::SelectAtLeastOneItem));
    return false;
}

void TfrmGridRepOptsFm_Data::SelectAll()
{
    tick([](const TReportVarRec&) { return true; });
    // Ticking is silent, so each of the three button slots reports the edit itself.
    NotifyModified();
}

void TfrmGridRepOptsFm_Data::UnselectAll()
{
    tick([](const TReportVarRec&) { return false; });
    NotifyModified();
}

void TfrmGridRepOptsFm_Data::SelectDefaults()
{
    tick([](const TReportVarRec& var) { return var.DefaultItem; });
    NotifyModified();
}

// Fills the list before ticking, since ticking works on existing rows. With no stored items the
// default measures are ticked.
void TfrmGridRepOptsFm_Data::BeforeShow()
{
    LoadReportItems();
    TRankRepOpts* rank = Rank();
    if (rank && !rank->sReportItems.isEmpty()) {
        const std::vector<GridReportItem> stored = ParseGridReportItems(rank->sReportItems, ReportType());
        // Only measures in the current list can be ticked. If A, B and C are stored and the list
        // holds A, C and D, then A and C get ticks; B is dropped when BeforeClose writes the
        // selection back.
        tick([&stored](const TReportVarRec& var) {
            for (const GridReportItem& item : stored) {
                if (MeasureMatches(var, item))
                    return true;
            }
            return false;
        });
    } else {
        tick([](const TReportVarRec& var) { return var.DefaultItem; });
    }
    TfrmVmDataEntryChild::BeforeShow();
}

// Replaces the stored items with the ticked measures, gathered in list order. They are encoded
// with the same report type that BeforeShow uses to parse them.
void TfrmGridRepOptsFm_Data::BeforeClose()
{
    TfrmVmDataEntryChild::BeforeClose();
    TRankRepOpts* rank = Rank();
    if (!rank)
        return;
    QList<const TReportVarRec*> ticked;
    for (int i = 0; i < ovcChkLstReportItems->count(); ++i) {
        if (ovcChkLstReportItems->item(i)->checkState() == Qt::Checked)
            ticked << rank->slVariableList->Objects(i);
    }
    rank->sReportItems = EncodeGridReportItems(ticked, ReportType(), true);
}
