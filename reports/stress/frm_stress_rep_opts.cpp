/*
 * Lets the user pick shocks in a grid and read back the chosen options as text. Both pages keep no
 * copy of the options: they reach the ranking client through their module and work on its run-time
 * options. For the grid, the client's shock list passes through a data source to a dresser, which
 * builds the columns and sizes the grid. The text page is rebuilt from the client each time it is
 * shown. Without a client, both pages stay empty instead of failing.
 */
#include "reports/stress/frm_stress_rep_opts.h"

#include <QTextEdit>
#include <QVBoxLayout>

#include "core/vm_decl.h"
#include "dataentry/review_selections_text.h"
#include "dataentry/vm_custom_module_handle.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"
#include "platform/ui/data_set_grid.h"
#include "platform/ui/data_source.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reports/stress/stress_options_logic.h"
#include "reports/stress/stress_texts.h"

namespace {

// The framework's Edit commands a stress page never offers.
const QSet<int> kStressMenuDisabled = {1, 3, 4, 31, 35, 40, 50, 51, 52, 60, 61, 62};

TdmVelmorDbClient* clientOf(TfrmVmDataEntryChild* page)
{
    return page->ModuleClient();
}

int reportTypeOf(TfrmVmDataEntryChild* page)
{
    // Without an open database the result is 0, which matches none of the stress report types (41
    // to 46).
    TVmLocalDatabaseFile* database = page->ModuleDatabase();
    return database ? database->CurrentRepType() : 0;
}

} // namespace

// ---- shock selection

void TStressShockDresser::BuildIndividualFields()
{
    // One handler serves both check box columns, so a change in either ends in changed() and marks
    // the data as modified.
    const TNotifyMethod marked = makeMethod(this, &TStressShockDresser::changed);
    CreateAField(LdTranslate(kShockColumn), QStringLiteral("Description"), QString(), EditKind::Text, {}, gcpHard, 25);
    CreateAField(LdTranslate(kShockDisplay), QStringLiteral("Checked"), QString(), EditKind::CheckBox, marked, gcpNone);
    CreateAField(LdTranslate(kShockPercentChange), QStringLiteral("PercentChange"), QString(), EditKind::WholeNumber,
                 {}, gcpNone, 25, true);
    CreateAField(LdTranslate(kShockCombine), QStringLiteral("Combine"), QString(), EditKind::CheckBox, marked, gcpNone);
}

void TStressShockDresser::changed(QObject*)
{
    SetDataModified(true);
}

TfrmStressRepOptsFm_Cols::TfrmStressRepOptsFm_Cols(QWidget* AOwner) : TfrmVmDataEntryChild(AOwner)
{
    setObjectName(QStringLiteral("TfrmStressRepOptsFm_Cols"));
    auto* layout = new QVBoxLayout(this);
    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFixedHeight(40);
    auto* panel2 = new QWidget(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    layout->addWidget(panel1);
    layout->addWidget(panel2, 1);
    cxdbgColumns = new DataSetGrid(panel2);
    cxdbgColumns->setObjectName(QStringLiteral("cxdbgColumns"));
    dsrcColumnTypes = new TDataSource(this);
    auto dresser = std::make_unique<TStressShockDresser>(this);
    // The plain pointer must be taken before the move below, which leaves the local unique_ptr
    // empty; the page does not delete it itself.
    TDresser = dresser.get();
    AddDresser(std::move(dresser), cxdbgColumns);
}

TdmVelmorDbClient* TfrmStressRepOptsFm_Cols::client()
{
    return clientOf(this);
}

QWidget* TfrmStressRepOptsFm_Cols::GetMainControl()
{
    return cxdbgColumns;
}

QSet<int> TfrmStressRepOptsFm_Cols::GetMenuDisabled() const
{
    return kStressMenuDisabled;
}

void TfrmStressRepOptsFm_Cols::SetOneTableProperties(QObject*, int, TNotifyEvent)
{
    TdmVelmorDbClient* c = client();
    // With no client the source is given a null data set, and the check below then returns before
    // the dresser is set up.
    dsrcColumnTypes->SetDataSet(c ? c->RunTimeOptions().RTcdsRepOptStressRepCol() : nullptr);
    if (!dsrcColumnTypes->DataSet() || !dsrcColumnTypes->DataSet()->Active())
        return;
    TDresser->InitDresser(gptCenterFixedRowsScroll, gtFixedRecords, false, cxdbgColumns, dsrcColumnTypes, true);
    TDresser->BuildFields();
}

void TfrmStressRepOptsFm_Cols::SetOneTableSize(QObject*, int)
{
    // SetOneTableProperties can return before InitDresser hands over the grid, so sizing has to
    // cope with a dresser that has none.
    if (!TDresser->Grid())
        return;
    TDresser->SetGridHeightProperty(-1);
    TDresser->SetGridWidthAndPos(5);
}

void TfrmStressRepOptsFm_Cols::BeforeShow()
{
    TfrmVmDataEntryChild::BeforeShow();
    if (TdmVelmorDbClient* c = client()) {
        // The filter comes before First() so that the cursor lands on the first row left for the
        // current data source.
        c->RunTimeOptions().FilterRTcdsRepOptStressRepColCds(c->FCurrRepDataSource);
        c->RunTimeOptions().RTcdsRepOptStressRepCol()->First();
    }
}

void TfrmStressRepOptsFm_Cols::BeforeClose()
{
    // Set at each close that has a client, whatever was picked in the grid.
    if (TdmVelmorDbClient* c = client())
        c->RunTimeOptions().CurrSummRepOptions().bShowAverageCol = true;
    TfrmVmDataEntryChild::BeforeClose();
}

// ---- review

TfrmStressRepOptsFm_Main::TfrmStressRepOptsFm_Main(QWidget* AOwner) : TfrmVmDataEntryChild(AOwner)
{
    setObjectName(QStringLiteral("TfrmStressRepOptsFm_Main"));
    RichEdit1 = AddReviewSelectionsText(this);
}

QWidget* TfrmStressRepOptsFm_Main::GetMainControl()
{
    return RichEdit1;
}

QSet<int> TfrmStressRepOptsFm_Main::GetMenuDisabled() const
{
    return kStressMenuDisabled;
}

void TfrmStressRepOptsFm_Main::BeforeShow()
{
    TfrmVmDataEntryChild::BeforeShow();
    // Clearing first keeps text from an earlier showing from staying when there is no client to
    // rebuild it.
    RichEdit1->clear();
    if (TdmVelmorDbClient* c = clientOf(this))
        RichEdit1->setPlainText(StressReviewLines(*c, reportTypeOf(this)).join(QLatin1Char('\n')));
}
