/*
 * Runs the market-channel and value-added criteria pages from one class, with m_kind deciding
 * which enterprise list, store function and defaults apply. BeforeShow fills the combos, stores a
 * fallback enterprise if needed, rebinds the lists and then lays out the tabs. Enterprise changes
 * go into the rank options at once, while the year waits for BeforeClose.
 */
#include "reporting/criteria/frm_rep_opts_ent_criteria.h"

#include "core/vm_decl.h"
#include "platform/dataset/client_data_set.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "reporting/criteria/criteria_dresser.h"
#include "reporting/criteria/criteria_tabs.h"
#include "reporting/criteria/criteria_texts.h"
#include "ui_frm_rep_opts_ent_criteria.h"

TfrmRepOptsEnterpriseGrid::TfrmRepOptsEnterpriseGrid(QWidget* AOwner, Kind kind)
    : TfrmRepOptsCriteria(AOwner), ui(std::make_unique<Ui::TfrmRepOpts_EntCriteria>()), m_kind(kind)
{
    ui->setupUi(this);
    InitCriteriaPage(ui->pgctrlCharacteristics, ui->cbxYear, EnterpriseGridCriteriaLists());
    if (m_kind == Kind::ValueAdded) {
        // The tab is found by its widget, so this holds whatever its position or caption.
        const int size = ui->pgctrlCharacteristics->indexOf(ui->tabEntSize);
        ui->pgctrlCharacteristics->setTabVisible(size, false);
        ui->pgctrlCharacteristics->setTabEnabled(size, false);
    }
    connect(ui->cbxEnterprise, &QComboBox::activated, this, [this] { cbxEnterpriseChange(); });
    connect(ui->btnDefaultOptions, &QPushButton::clicked, this, [this] { btnDefaultOptionsClick(); });
}

TfrmRepOptsEnterpriseGrid::~TfrmRepOptsEnterpriseGrid() = default;

void TfrmRepOptsEnterpriseGrid::BeforeShow()
{
    TfrmRepOptsCriteria::BeforeShow();
    FillYearCombo();
    TdmVelmorDbClient* client = Client();
    TClientDataSet* list = nullptr;
    if (client)
        list = m_kind == Kind::MarketChannel ? client->ItemLists().RTcdsMktChEnt() : client->ItemLists().RTcdsVaddEnt();
    // False means the options name no listed enterprise. The handler is called directly, since
    // setting the index in code sends no activated signal, and options and combo then agree. This
    // also reports a modification on a mere show.
    if (!ShowEnterpriseChoices(ui->cbxEnterprise, list, EnterpriseMatch::CodeAndContract, m_enterprises))
        cbxEnterpriseChange();
    if (client) {
        FirstRow(client->RunTimeOptions().RTcdsRepOptStCnty());
        FirstRow(client->RunTimeOptions().RTcdsRepOptLvSpSorts());
    }
    BindDataSources();
    // The layout is only a description until ApplyTabLayout: caption and both steps have to be
    // complete before it reaches the tabs.
    TabLayout tabs = EnterpriseGridCriteriaTabs();
    if (m_kind == Kind::MarketChannel && client && !client->FLvstEntSizeTitle.isEmpty())
        tabs.SetCaption(CriteriaTexts::kTabEnterpriseSize, client->FLvstEntSizeTitle);
    ApplyEnterpriseGridStep(tabs);
    ApplyEnterpriseEditionStep(tabs, ThisIsVelmor());
    ApplyTabLayout(tabs);
    justcreated = false;
}

void TfrmRepOptsEnterpriseGrid::cbxEnterpriseChange()
{
    if (TRankRepOpts* rank = RankOptions()) {
        // The combo was filled from m_enterprises in order, so its index finds the item, including
        // the contract part the text alone may not tell.
        const EnterpriseItem* chosen = m_enterprises.At(ui->cbxEnterprise->currentIndex());
        if (m_kind == Kind::MarketChannel)
            StoreMarketChannelChoice(chosen, *rank);
        else
            StoreValueAddedChoice(chosen, *rank);
    }
    PageModified(this);
}

void TfrmRepOptsEnterpriseGrid::btnDefaultOptionsClick()
{
    TdmVelmorDbClient* client = Client();
    // Without a client no list was reset, so no modification is reported either.
    if (!client)
        return;
    if (m_kind == Kind::MarketChannel)
        MarketChannelDefaultItems(*client);
    else
        ValueAddedDefaultItems(*client);
    // Returning the lists to their defaults is a change to save like any
    // other.
    PageModified(this);
}

void TfrmRepOptsEnterpriseGrid::BeforeClose()
{
    // The year is written before the base class closes the page, while the tab state still tells
    // whether it counts.
    SaveYearWhenShown();
    TfrmRepOptsCriteria::BeforeClose();
}
