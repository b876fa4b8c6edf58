/*
 * Runs the farm criteria page: year, market or cost valuation, and the farm lists. BeforeShow
 * loads the choices and, the first time only, lays out the tabs; BeforeClose writes year and
 * valuation back. A year change refreshes the valuation counts and, for the crop price and
 * feed-fed grids, reloads the report items for that year. The valuation is kept as a button id
 * from 0 here but counted from 1 in the client, so both directions shift by one.
 */
#include "reporting/criteria/frm_rep_opts_fm_criteria.h"

#include <QButtonGroup>

#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/client/report_option_codes.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/criteria/criteria_choices.h"
#include "reporting/criteria/criteria_dresser.h"
#include "reporting/criteria/criteria_tabs.h"
#include "reporting/criteria/criteria_texts.h"
#include "ui_frm_rep_opts_fm_criteria.h"

TfrmRepOpts_FmCriteria::TfrmRepOpts_FmCriteria(QWidget* AOwner)
    : TfrmRepOptsCriteria(AOwner), ui(std::make_unique<Ui::TfrmRepOpts_FmCriteria>())
{
    ui->setupUi(this);
    InitCriteriaPage(ui->pgctrlCharacteristics, ui->cbxYear, FarmCriteriaLists());
    m_costMarket = new QButtonGroup(this);
    // These ids are the values CostMarketIndex returns, and the stored option is derived from
    // them, so they have to stay 0 and 1.
    m_costMarket->addButton(ui->rbMarket, 0);
    m_costMarket->addButton(ui->rbCost, 1);
    connect(m_costMarket, &QButtonGroup::idClicked, this, [this] { rgrpCostMarketClick(); });
    connect(ui->btnDefaultOptions, &QPushButton::clicked, this, [this] { btnDefaultOptionsClick(); });
}

TfrmRepOpts_FmCriteria::~TfrmRepOpts_FmCriteria() = default;

int TfrmRepOpts_FmCriteria::comboYear() const
{
    bool ok = false;
    const int year = ui->cbxYear->currentText().toInt(&ok);
    // An empty combo or a text that is no number gives 0, which callers pass on as the year.
    return ok ? year : 0;
}

int TfrmRepOpts_FmCriteria::CostMarketIndex() const
{
    return m_costMarket->checkedId();
}

void TfrmRepOpts_FmCriteria::SetCostMarketIndex(int Index)
{
    if (QAbstractButton* button = m_costMarket->button(Index)) {
        button->setChecked(true);
        return;
    }
    // No choice: an exclusive group cannot uncheck its last button.
    m_costMarket->setExclusive(false);
    for (QAbstractButton* button : m_costMarket->buttons())
        button->setChecked(false);
    m_costMarket->setExclusive(true);
}

void TfrmRepOpts_FmCriteria::FixCostMarketCountRadioItems(int iYear)
{
    TdmVelmorDbClient* client = Client();
    if (!client)
        return;
    // The counts are filled first because the labels are built from that same dataset.
    client->RunTimeOptions().FillRTcdsRepOptCostMktCount(iYear, UserRoles());
    const QStringList labels = CostMarketLabels(client->RunTimeOptions().RTcdsRepOptCostMktCount());
    // Each label is tested on its own: with fewer than two labels, a button without one keeps its
    // present text.
    if (labels.size() > 0)
        ui->rbMarket->setText(labels[0]);
    if (labels.size() > 1)
        ui->rbCost->setText(labels[1]);
}

void TfrmRepOpts_FmCriteria::BeforeShow()
{
    TfrmRepOptsCriteria::BeforeShow();
    FillYearCombo();
    TdmVelmorDbClient* client = Client();
    if (client && TabShownAndEnabled(CriteriaTexts::kTabCostMarket)) {
        // Needs the combo filled above, since the counts are for the year it shows.
        FixCostMarketCountRadioItems(comboYear());
        // Stored 1 becomes button 0 (market) and 2 becomes button 1 (cost); 0 becomes -1, which
        // clears both.
        SetCostMarketIndex(client->FCnI_MarketOrCost - 1);
    }
    if (client) {
        FirstRow(client->RunTimeOptions().RTcdsRepOptStCnty());
        FirstRow(client->RunTimeOptions().RTcdsRepOptFmSpSorts());
    }
    BindDataSources();
    // Later shows skip the layout, so the user comes back to the tab last open. The layout runs
    // after index 0 is set and may activate another tab.
    if (justcreated) {
        ui->pgctrlCharacteristics->setCurrentIndex(0);
        justcreated = false;
        TabLayout tabs = FarmCriteriaTabs();
        ApplyFarmEditionStep(tabs, ThisIsVelmor());
        ApplyFarmReportTypeStep(tabs, ReportType());
        ApplyTabLayout(tabs);
    }
}

void TfrmRepOpts_FmCriteria::cbxYearChange()
{
    PageModified(this);
    if (TabShownAndEnabled(CriteriaTexts::kTabCostMarket))
        FixCostMarketCountRadioItems(comboYear());
    const int type = ReportType();
    TRankRepOpts* rank = RankOptions();
    TVmLocalDatabaseFile* database = Database();
    // Only these two grids have items that depend on the year; for other types the year waits for
    // BeforeClose.
    if (!rank || !database || (type != ReportTypeCode::GridCropPrices && type != ReportTypeCode::GridFeedFed))
        return;
    // The loaders receive only the rank options, so the new year has to be in them before the
    // call.
    rank->iYear = comboYear();
    // The feed-fed grid lists feeds: crop sales in their place would show
    // another report than the one asked for.
    if (type == ReportTypeCode::GridFeedFed)
        database->LoadFdPriceRankReportItems(*rank);
    else
        database->LoadCpPriceRankReportItems(*rank);
}

void TfrmRepOpts_FmCriteria::rgrpCostMarketClick()
{
    PageModified(this);
}

void TfrmRepOpts_FmCriteria::btnDefaultOptionsClick()
{
    TdmVelmorDbClient* client = Client();
    if (!client)
        return;
    FarmDefaultItems(*client, ReportType());
    // Returning the lists to their defaults is a change to save like any
    // other.
    PageModified(this);
}

void TfrmRepOpts_FmCriteria::BeforeClose()
{
    SaveYearWhenShown();
    TdmVelmorDbClient* client = Client();
    // The reverse of the shift in BeforeShow: market 0 is stored as 1, cost 1 as 2, and no choice,
    // -1, as 0.
    if (client && TabShownAndEnabled(CriteriaTexts::kTabCostMarket))
        client->FCnI_MarketOrCost = CostMarketIndex() + 1;
    // Passes modifications that DataModified reports on to the host before the base class closes
    // the page.
    if (DataModified())
        PageModified(nullptr);
    TfrmRepOptsCriteria::BeforeClose();
}
