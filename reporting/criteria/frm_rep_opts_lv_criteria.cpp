/*
 * Runs the livestock criteria page: year, livestock enterprise, reporting units and the remaining
 * lists. BeforeShow settles the enterprise before it builds the tab layout, and it repeats the
 * layout on every show. BeforeCloseQuery demands at least one reporting unit and turns the checked
 * units into the division code of the rank options; BeforeClose then saves the year.
 */
#include "reporting/criteria/frm_rep_opts_lv_criteria.h"

#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "reporting/criteria/criteria_dresser.h"
#include "reporting/criteria/criteria_tabs.h"
#include "reporting/criteria/criteria_texts.h"
#include "ui_frm_rep_opts_lv_criteria.h"

TfrmRepOpts_LvCriteria::TfrmRepOpts_LvCriteria(QWidget* AOwner)
    : TfrmRepOptsCriteria(AOwner), ui(std::make_unique<Ui::TfrmRepOpts_LvCriteria>())
{
    ui->setupUi(this);
    InitCriteriaPage(ui->pgctrlCharacteristics, ui->cbxYear, LivestockCriteriaLists());
    // The combo reports only the user's choices; BeforeShow calls the handler itself when it has
    // to store a fallback.
    connect(ui->cbxEnterprise, &QComboBox::activated, this, [this] { cbxEnterpriseChange(); });
    connect(ui->btnDefaultOptions, &QPushButton::clicked, this, [this] { btnDefaultOptionsClick(); });
}

TfrmRepOpts_LvCriteria::~TfrmRepOpts_LvCriteria() = default;

void TfrmRepOpts_LvCriteria::BeforeShow()
{
    TfrmRepOptsCriteria::BeforeShow();
    FillYearCombo();
    TdmVelmorDbClient* client = Client();
    // Without a client the null list empties combo and choices. When the options match no row, the
    // item shown instead is stored at once, so that the report does not run on an enterprise the
    // combo does not show.
    if (!ShowEnterpriseChoices(ui->cbxEnterprise, client ? client->ItemLists().RTcdsLvstEnt() : nullptr,
                               EnterpriseMatch::CodeAndContract, m_enterprises))
        cbxEnterpriseChange();
    if (client) {
        FirstRow(client->RunTimeOptions().RTcdsRepOptStCnty());
        FirstRow(client->RunTimeOptions().RTcdsRepOptLvSpSorts());
    }
    BindDataSources();
    TabLayout tabs = LivestockCriteriaTabs();
    // No enterprise has named the size groups yet: the tab keeps its own
    // caption rather than none.
    if (client && !client->FLvstEntSizeTitle.isEmpty())
        tabs.SetCaption(CriteriaTexts::kTabEnterpriseSize, client->FLvstEntSizeTitle);
    // The report type step runs before the edition step, and both change only the description; the
    // tabs follow in ApplyTabLayout.
    ApplyLivestockReportTypeStep(tabs, ReportType());
    ApplyEnterpriseEditionStep(tabs, ThisIsVelmor());
    ApplyTabLayout(tabs);
    justcreated = false;
}

void TfrmRepOpts_LvCriteria::cbxEnterpriseChange()
{
    TRankRepOpts* rank = RankOptions();
    TVmLocalDatabaseFile* database = Database();
    // Storing needs both the database and its rank options; without them the change is still
    // reported to the host.
    if (rank && database)
        StoreLivestockChoice(m_enterprises.At(ui->cbxEnterprise->currentIndex()), *database, *rank, ReportType());
    PageModified(this);
}

bool TfrmRepOpts_LvCriteria::BeforeCloseQuery()
{
    FCloseQueryStatus = TfrmRepOptsCriteria::BeforeCloseQuery();
    TdmVelmorDbClient* client = Client();
    // A refusal by the base class stands, and without a client there are no units to check.
    if (!FCloseQueryStatus || !client)
        return FCloseQueryStatus;
    // Row 1 is sales and row 2 production. A checked row that is not available does not count, so
    // it cannot satisfy the test below.
    const bool sales = RowCheckedAndAvailable(client->RunTimeOptions().RTcdsRepOptLvRepUnit(), 1);
    const bool production = RowCheckedAndAvailable(client->RunTimeOptions().RTcdsRepOptLvRepUnit(), 2);
    if (!sales && !production) {
        Messages().information(LdTranslate(CriteriaTexts::kSelectLivestockUnit));
        // The member has to carry the refusal too, because the base call above left it true.
        FCloseQueryStatus = false;
        return false;
    }
    const int type = ReportType();
    TRankRepOpts* rank = RankOptions();
    if (rank && (type == ReportTypeCode::GridLivestock || type == ReportTypeCode::BenchmarkLivestock))
        rank->iLvstDivCode = sales && !production ? 1 : 2;
    return true;
}

void TfrmRepOpts_LvCriteria::btnDefaultOptionsClick()
{
    TdmVelmorDbClient* client = Client();
    if (!client)
        return;
    LivestockDefaultItems(*client);
    // Returning the lists to their defaults is a change to save like any
    // other.
    PageModified(this);
}

void TfrmRepOpts_LvCriteria::BeforeClose()
{
    SaveYearWhenShown();
    TfrmRepOptsCriteria::BeforeClose();
}
