/*
 * Gives the criteria pages their shared machinery: it reaches the open database and its option
 * objects, ties check lists to tabs, grids, dressers and data sources, and carries year and
 * enterprise choices between combo boxes and options. A page calls InitCriteriaPage from its
 * constructor, and the tab and list methods work on what that call recorded. When shown, a page
 * fills its combos, rebinds the data sources and applies a tab layout. Database, Client and the
 * option getters look up afresh on every call and can give nullptr, so callers test the result.
 */
#include "reporting/criteria/frm_rep_opts_criteria.h"

#include <QComboBox>
#include <QTabWidget>

#include "core/dm_vm_user_roles.h"
#include "core/vm_program_settings.h"
#include "core/vm_vars.h"
#include "platform/dataset/client_data_set.h"
#include "platform/ui/data_set_grid.h"
#include "platform/ui/data_source.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "reporting/criteria/criteria_codes.h"
#include "reporting/criteria/criteria_dresser.h"
#include "reporting/criteria/criteria_tabs.h"
#include "reporting/criteria/criteria_texts.h"

TfrmRepOptsCriteria::TfrmRepOptsCriteria(QWidget* AOwner) : TfrmVmDataEntryChild(AOwner)
{
    // Read once: a later change of CurrentRepType does not reach this page, whose dressers are
    // created for this type. Without a database it stays 0.
    if (TVmLocalDatabaseFile* database = Database())
        m_reportType = database->CurrentRepType();
}

TfrmRepOptsCriteria::~TfrmRepOptsCriteria() = default;

// ---- the open database

TVmLocalDatabaseFile* TfrmRepOptsCriteria::Database()
{
    if (!GetDEControl())
        return nullptr;
    return ModuleDatabase();
}

TdmVelmorDbClient* TfrmRepOptsCriteria::Client()
{
    TVmLocalDatabaseFile* database = Database();
    return database ? database->VelmorFileTables() : nullptr;
}

bool TfrmRepOptsCriteria::ThisIsVelmor()
{
    TdmVelmorDbClient* client = Client();
    // Without a client the answer is true, so a page with no open database is laid out as for
    // Velmor.
    return !client || client->ProgramState().ThisIsVelmor();
}

TSummRepOpts* TfrmRepOptsCriteria::SummOptions()
{
    TdmVelmorDbClient* client = Client();
    return client ? &client->RunTimeOptions().CurrSummRepOptions() : nullptr;
}

TRankRepOpts* TfrmRepOptsCriteria::RankOptions()
{
    TdmVelmorDbClient* client = Client();
    return client ? &client->RunTimeOptions().CurrRankRepOptions() : nullptr;
}

const TdmVMUserRoles& TfrmRepOptsCriteria::UserRoles()
{
    auto* vars = dynamic_cast<TVM_Vars*>(CurrentProgramVars);
    if (vars && vars->Settings().UserRoles)
        return *vars->Settings().UserRoles;
    // The result is a reference, so the empty fallback is static and outlives the call.
    static const TdmVMUserRoles none;
    return none;
}

// ---- the page's parts

void TfrmRepOptsCriteria::InitCriteriaPage(QTabWidget* Pages, QComboBox* YearCombo,
                                           const std::vector<CriteriaListSpec>& Lists)
{
    m_pages = Pages;
    m_yearCombo = YearCombo;
    // The keys are the captions as they stand now, so this has to run before ApplyTabLayout
    // replaces any. Later lookups still use the original key.
    for (int i = 0; i < Pages->count(); ++i)
        m_tabsByKey.insert(Pages->tabText(i), Pages->widget(i));
    for (const CriteriaListSpec& spec : Lists) {
        QWidget* tab = Tab(spec.tabKey);
        auto* grid = tab ? tab->findChild<DataSetGrid*>() : nullptr;
        // A list whose tab or grid the page lacks gets no entry, so the loops over m_lists can use
        // grid and source without a null test.
        if (!grid)
            continue;
        auto dresser = std::make_unique<TDressCriteria>(this, spec, m_reportType);
        ListEntry entry;
        // Points into the caller's vector, which therefore has to outlive the page:
        // BindDataSources reads the spec again on each call.
        entry.spec = &spec;
        entry.dresser = dresser.get();
        entry.grid = grid;
        entry.source = new TDataSource(this);
        m_dressers.push_back(dresser.get());
        m_lists.push_back(entry);
        // Ownership moves here, so the raw pointers in m_dressers and m_lists are taken
        // beforehand.
        AddDresser(std::move(dresser), grid);
    }
    // The activated signal comes from the user's choice only, so filling the combo in code does
    // not run cbxYearChange.
    if (m_yearCombo)
        connect(m_yearCombo, &QComboBox::activated, this, [this] { cbxYearChange(); });
}

QWidget* TfrmRepOptsCriteria::GetMainControl()
{
    return m_pages;
}

QWidget* TfrmRepOptsCriteria::Tab(const QString& Key) const
{
    return m_tabsByKey.value(Key);
}

bool TfrmRepOptsCriteria::TabShownAndEnabled(const QString& Key) const
{
    QWidget* tab = Tab(Key);
    // An unknown key or a page without a page control ends as -1, which the next line answers with
    // false.
    const int index = tab && m_pages ? m_pages->indexOf(tab) : -1;
    return index >= 0 && m_pages->isTabVisible(index) && m_pages->isTabEnabled(index);
}

TDressCriteria* TfrmRepOptsCriteria::ListDresser(const QString& DresserName) const
{
    for (TDressCriteria* dresser : m_dressers) {
        if (dresser->DresserName() == DresserName)
            return dresser;
    }
    return nullptr;
}

QSet<int> TfrmRepOptsCriteria::GetMenuDisabled() const
{
    return kCriteriaMenuDisabled;
}

void TfrmRepOptsCriteria::PageModified(QObject* Sender)
{
    if (FOnModifyEvent)
        FOnModifyEvent(Sender);
}

void TfrmRepOptsCriteria::FirstRow(TClientDataSet* DataSet)
{
    if (DataSet && DataSet->Active())
        DataSet->First();
}

// ---- grids

void TfrmRepOptsCriteria::SetOneTableProperties(QObject*, int iWhichTable, TNotifyEvent)
{
    // The framework calls once per list; every call would do all lists, so
    // the first one does it for the round.
    if (iWhichTable > 0)
        return;
    // Binding comes first because the loop skips lists whose source has no open dataset.
    BindDataSources();
    for (const ListEntry& entry : m_lists) {
        if (!entry.source->DataSet() || !entry.source->DataSet()->Active())
            continue;
        entry.dresser->InitDresser(gptFixedLeftRowsHeight, gtFixedRecords, false, entry.grid, entry.source, true);
        entry.dresser->BuildFields();
    }
}

void TfrmRepOptsCriteria::SetOneTableSize(QObject*, int iWhichTable)
{
    if (iWhichTable > 0)
        return;
    for (const ListEntry& entry : m_lists) {
        if (!entry.dresser->Grid())
            continue;
        entry.dresser->SetGridHeightProperty(-1);
        entry.dresser->SetGridWidthAndPos(kCriteriaGridMargin);
        entry.dresser->SetLeftEdge(kCriteriaGridLeft);
    }
}

void TfrmRepOptsCriteria::BindDataSources()
{
    TdmVelmorDbClient* client = Client();
    // Without a client the sources are detached, so no grid stays on a dataset of a database that
    // is gone.
    for (const ListEntry& entry : m_lists)
        entry.source->SetDataSet(client ? ListDataSet(*entry.spec, *client, m_reportType) : nullptr);
}

bool TfrmRepOptsCriteria::BeforeCloseQuery()
{
    FCloseQueryStatus = TfrmVmDataEntryChild::BeforeCloseQuery();
    return FCloseQueryStatus;
}

// ---- tabs and the year

void TfrmRepOptsCriteria::ApplyTabLayout(const TabLayout& Tabs)
{
    if (!m_pages)
        return;
    for (const TabState& state : Tabs.Tabs()) {
        // A key without a tab gives a null widget and index -1, so a layout may name tabs this
        // page does not have.
        const int index = m_pages->indexOf(Tab(state.key));
        if (index < 0)
            continue;
        // Both flags are set together, and TabShownAndEnabled asks for both, so a hidden tab's
        // choices are not saved on close.
        m_pages->setTabVisible(index, state.shown);
        m_pages->setTabEnabled(index, state.shown);
        m_pages->setTabText(index, state.caption);
    }
    if (QWidget* active = Tab(Tabs.ActiveKey()))
        m_pages->setCurrentWidget(active);
}

void TfrmRepOptsCriteria::FillYearCombo()
{
    if (!m_yearCombo)
        return;
    TdmVelmorDbClient* client = Client();
    const YearItems years = ReadYearItems(client ? client->RunTimeOptions().RTcdsRepOptYears() : nullptr);
    m_yearCombo->clear();
    m_yearCombo->addItems(years.items);
    m_yearCombo->setCurrentIndex(years.selected);
}

bool TfrmRepOptsCriteria::ShowEnterpriseChoices(QComboBox* Combo, TClientDataSet* List, EnterpriseMatch Match,
                                                EnterpriseChoices& Choices)
{
    TRankRepOpts* rank = RankOptions();
    // A missing list or missing options empties Choices too, so that it never holds items the
    // combo no longer shows.
    Choices = List && rank ? ReadEnterpriseChoices(List, Match, *rank) : EnterpriseChoices();
    Combo->clear();
    Combo->addItems(Choices.Texts());
    Combo->setCurrentIndex(Choices.selected);
    if (Choices.selected >= 0)
        return true;
    // With three items and no match, item 0 is shown and false returned, so the page stores it. An
    // empty list gives index -1 and also false, so the caller's store step runs then as well.
    Combo->setCurrentIndex(Choices.items.empty() ? -1 : 0);
    return false;
}

void TfrmRepOptsCriteria::SaveYearWhenShown()
{
    TdmVelmorDbClient* client = Client();
    // A year on a hidden or disabled tab is not the user's choice for this report, so the options
    // keep theirs.
    if (!client || !m_yearCombo || !TabShownAndEnabled(CriteriaTexts::kTabYear))
        return;
    SaveSingleYear(client->RunTimeOptions().RTcdsRepOptYears(), m_yearCombo->currentText(), SummOptions(),
                   RankOptions());
}

void TfrmRepOptsCriteria::cbxYearChange()
{
    PageModified(this);
}
