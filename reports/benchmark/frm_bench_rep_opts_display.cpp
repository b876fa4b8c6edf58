/*
 * Lets the user choose what a benchmark report highlights and whether it shows all expense items.
 * BeforeShow copies the rank options into the controls, and BeforeClose gathers the controls into
 * one choice and stores it back. The list of farms or enterprises is loaded only when highlighting
 * is on, by BeforeShow or by a click on the box. The combo box and m_farms are filled together in
 * the same order, so the index in one is the index in the other.
 */
#include "reports/benchmark/frm_bench_rep_opts_display.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/benchmark/bench_codes.h"
#include "reports/benchmark/bench_control_options.h"
#include "reports/benchmark/bench_texts.h"

TfrmBenchRepOptsFm_Display::TfrmBenchRepOptsFm_Display(QWidget* AOwner) : TfrmVmDataEntryChild(AOwner)
{
    setObjectName(QStringLiteral("frmBenchRepOptsFm_Display"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 3, 8, 8);
    grpHighlightFarm = new QGroupBox(LdTranslate(kBenchHighlightFarm), this);
    grpHighlightFarm->setMaximumWidth(420);
    auto* farmLayout = new QVBoxLayout(grpHighlightFarm);
    chkbxHighLightOne = new QCheckBox(LdTranslate(kBenchOneFarm), grpHighlightFarm);
    chkbxHighLightOne->setObjectName(QStringLiteral("chkbxHighLightOne"));
    cbxSelectOneFarm = new QComboBox(grpHighlightFarm);
    cbxSelectOneFarm->setObjectName(QStringLiteral("cbxSelectOneFarm"));
    // The list can be used only while the box above it is checked; BeforeShow and the click
    // handler keep the two in step.
    cbxSelectOneFarm->setEnabled(false);
    farmLayout->addWidget(chkbxHighLightOne);
    farmLayout->addWidget(cbxSelectOneFarm);
    chkbxShowAllExpenses = new QCheckBox(LdTranslate(kBenchShowAllExpenses), this);
    chkbxShowAllExpenses->setObjectName(QStringLiteral("chkbxShowAllExpenses"));
    // Never shown: it only carries the stored switch through.
    chkbxDropZeroCols = new QCheckBox(LdTranslate(kBenchDropZeroItems), this);
    chkbxDropZeroCols->setChecked(true);
    chkbxDropZeroCols->setEnabled(false);
    chkbxDropZeroCols->setVisible(false);
    layout->addWidget(grpHighlightFarm);
    layout->addSpacing(15);
    layout->addWidget(chkbxShowAllExpenses);
    layout->addWidget(chkbxDropZeroCols);
    layout->addStretch();

    // The signal is clicked, not toggled: setChecked in BeforeShow does not raise it, so loading
    // the stored options does not mark the page as modified.
    connect(chkbxHighLightOne, &QCheckBox::clicked, this, &TfrmBenchRepOptsFm_Display::chkbxHighLightOneClick);
    // For the same reason activated is used here; it comes from the user's choice and not from
    // setCurrentIndex.
    connect(cbxSelectOneFarm, &QComboBox::activated, this, [this] { NotifyModified(); });
    for (QCheckBox* box : {chkbxShowAllExpenses, chkbxDropZeroCols})
        connect(box, &QCheckBox::clicked, this, [this] { NotifyModified(); });
}

TVmLocalDatabaseFile* TfrmBenchRepOptsFm_Display::Database()
{
    return ModuleDatabase();
}

TRankRepOpts* TfrmBenchRepOptsFm_Display::Rank()
{
    return ModuleRankOptions();
}

void TfrmBenchRepOptsFm_Display::BeforeShow()
{
    TfrmVmDataEntryChild::BeforeShow();
    TRankRepOpts* rank = Rank();
    if (!rank)
        return;
    // Holds back the combo box's signals until the method ends. The second blocker in FillFarmList
    // puts back the state it found, so they stay blocked after that call.
    const QSignalBlocker quiet(cbxSelectOneFarm);
    chkbxHighLightOne->setChecked(false);
    cbxSelectOneFarm->setEnabled(false);
    cbxSelectOneFarm->clear();
    m_farms.clear();
    // A separate chart for every farm (code 1) is not offered any more.
    if (rank->iHLightCode == 1)
        rank->iHLightCode = 0;
    // Checking the box from code does not run its click handler, so the list has to be enabled and
    // filled here.
    if (rank->iHLightCode == 2) {
        chkbxHighLightOne->setChecked(true);
        cbxSelectOneFarm->setEnabled(true);
        FillFarmList();
        // An empty stored ID skips the search, since it could otherwise match an entry without an
        // ID. If no entry matches, the list stays without a selection, as FillFarmList left it.
        for (size_t i = 0; !rank->sHLightMarbelID.isEmpty() && i < m_farms.size(); ++i) {
            if (m_farms[i].farm.sHdbMainDataId == rank->sHLightMarbelID) {
                cbxSelectOneFarm->setCurrentIndex(int(i));
                break;
            }
        }
    }
    // The type is read at each showing because the box for all expense items applies to enterprise
    // reports only.
    const int type = Database()->CurrentRepType();
    const bool enterprise = type == BenchCode::Crop || type == BenchCode::Livestock;
    chkbxShowAllExpenses->setEnabled(enterprise);
    chkbxShowAllExpenses->setVisible(enterprise);
    chkbxDropZeroCols->setChecked(rank->bDropZeroCols);
    chkbxShowAllExpenses->setChecked(rank->bShowAllExpenses);
    const RankingDbProgramState& state = Database()->VelmorFileTables()->ProgramState();
    if (state.StartedFromLdplus() && !state.ThisIsVelmor()) {
        grpHighlightFarm->setTitle(LdTranslate(kBenchHighlightClient));
        chkbxHighLightOne->setText(LdTranslate(kBenchOneClient));
    }
}

void TfrmBenchRepOptsFm_Display::BeforeClose()
{
    if (TRankRepOpts* rank = Rank()) {
        BenchDisplayChoice choice;
        choice.highlightOne = chkbxHighLightOne->isChecked();
        const int farm = cbxSelectOneFarm->currentIndex();
        // Without a selection the index is -1. It has to be tested before the cast, which would
        // turn it into a huge unsigned number.
        if (farm >= 0 && size_t(farm) < m_farms.size())
            choice.farm = &m_farms[size_t(farm)].farm;
        choice.dropZeroColumns = chkbxDropZeroCols->isChecked();
        choice.showAllExpenses = chkbxShowAllExpenses->isChecked();
        // The choice may hold a pointer into m_farms, so the list must not be refilled between
        // picking the farm and this call.
        StoreBenchDisplayChoice(choice, Database()->CurrentRepType(), *rank);
    }
    TfrmVmDataEntryChild::BeforeClose();
}

// Checking the box loads the list anew, without a selection. Unchecking only disables the list;
// its entries remain.
void TfrmBenchRepOptsFm_Display::chkbxHighLightOneClick()
{
    NotifyModified();
    cbxSelectOneFarm->setEnabled(chkbxHighLightOne->isChecked());
    if (chkbxHighLightOne->isChecked())
        FillFarmList();
}

// Empties the list first, so each early return leaves no entries of an earlier report type or year
// behind.
void TfrmBenchRepOptsFm_Display::FillFarmList()
{
    const QSignalBlocker quiet(cbxSelectOneFarm);
    cbxSelectOneFarm->clear();
    m_farms.clear();
    TRankRepOpts* rank = Rank();
    if (!rank)
        return;
    TdmVelmorDbClient& client = *Database()->VelmorFileTables();
    const int type = Database()->CurrentRepType();
    // Whole farms are looked up by year and data source, crops by year, enterprise code and the
    // organic switch, livestock by year, enterprise code and contract code.
    bool loaded = false;
    if (BenchCode::IsWholeFarm(type))
        loaded =
            client.HighlightCandidates().LoadFarmsForGridHighLightSelection(rank->iYear, client.FCurrRepDataSource);
    else if (type == BenchCode::Crop)
        loaded = client.HighlightCandidates().LoadCropsForGridHighLightSelection(rank->iYear, rank->iEntHistCode,
                                                                                 rank->bIsOrganic);
    else if (type == BenchCode::Livestock)
        loaded = client.HighlightCandidates().LoadLvstsForGridHighLightSelection(rank->iYear, rank->iEntHistCode,
                                                                                 rank->iLvstContractCode);
    else
        return;
    if (!loaded) {
        // On the open file an empty list leaves the dataset open and a query
        // that failed closes it (the web edition closes it for both).
        if (!client.ProgramState().UsesRemoteData() && !client.cdsGeneric->Active())
            Messages().information(LdTranslate(kBenchHighlightListFailed));
        return;
    }
    // The loaded rows are in cdsGeneric; they are turned into items before the combo box is filled
    // from them.
    m_farms = BenchHighlightItems(type, client.cdsGeneric, BenchControlOptions::Read(&client));
    for (const BenchHighlightItem& item : m_farms)
        cbxSelectOneFarm->addItem(item.text);
    // Qt selects the first entry when one is added to an empty combo box. Without this line the
    // first farm would look chosen although nobody picked it.
    cbxSelectOneFarm->setCurrentIndex(-1);
}
