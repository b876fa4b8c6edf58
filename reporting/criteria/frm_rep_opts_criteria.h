// What the report criteria pages share: a page control with one tab per
// criterion, a check list grid per list with its dresser, the one-year
// combo box of the "Year" tab and the "Default Items" button below.  The
// pages keep no data of their own: the lists edit the ranking client's
// run-time option datasets in place, single choices go into the client's
// current option objects.
//
// A concrete page lays out its tabs in its .ui file (each tab captioned with
// its key, criteria_texts.h) and hands them over in its constructor:
//
//     TfrmRepOpts_FmCriteria::TfrmRepOpts_FmCriteria(QWidget* owner) : TfrmRepOptsCriteria(owner) {
//         ui.setupUi(this);
//         InitCriteriaPage(ui.pgctrlCharacteristics, ui.cbxYear, FarmCriteriaLists());
//     }
//
// The page finds the open database through its host's report module, the
// report type in the database's CurrentRepType (set by the host before it
// creates its pages) and the edition in the program state.
#pragma once

#include <QHash>
#include <memory>
#include <vector>

#include "dataentry/vm_data_entry_child.h"
#include "reporting/criteria/criteria_choices.h"
#include "reporting/criteria/criteria_lists.h"

class DataSetGrid;
class QComboBox;
class QTabWidget;
class TClientDataSet;
class TDataSource;
class TDressCriteria;
class TRankRepOpts;
class TSummRepOpts;
class TVmLocalDatabaseFile;
class TabLayout;
class TdmVMUserRoles;
class TdmVelmorDbClient;

class TfrmRepOptsCriteria : public TfrmVmDataEntryChild
{
    Q_OBJECT

public:
    explicit TfrmRepOptsCriteria(QWidget* AOwner = nullptr);
    ~TfrmRepOptsCriteria() override;

    QWidget* GetMainControl() override;
    // Binds every list to its dataset and builds its grid (all lists on the
    // framework's first call of a round; the others have nothing left).
    void SetOneTableProperties(QObject* Sender, int iWhichTable, TNotifyEvent OnModifyEvent) override;
    // Sizes and places every grid.
    void SetOneTableSize(QObject* Sender, int iWhichTable) override;
    bool BeforeCloseQuery() override;
    QSet<int> GetMenuEnabled() const override { return {}; }
    QSet<int> GetMenuDisabled() const override;

    // ---- the open database
    TVmLocalDatabaseFile* Database();
    TdmVelmorDbClient* Client();
    // The report type the page was created for.
    int ReportType() const { return m_reportType; }
    bool ThisIsVelmor();
    TSummRepOpts* SummOptions();
    TRankRepOpts* RankOptions();
    // The user's restrictions for counts asked of the web edition's
    // service; none without the program state.
    static const TdmVMUserRoles& UserRoles();

    // ---- the page's parts
    QTabWidget* PageControl() const { return m_pages; }
    QComboBox* YearCombo() const { return m_yearCombo; }
    // A list's dresser by its name (TDressYears, ...); nullptr when none.
    TDressCriteria* ListDresser(const QString& DresserName) const;
    // The tab of a key; nullptr when the page has none.
    QWidget* Tab(const QString& Key) const;
    // Whether a tab is both visible and enabled.
    bool TabShownAndEnabled(const QString& Key) const;

    // The user changed a choice: the host's modify event.
    void PageModified(QObject* Sender);
    bool justcreated = true;

protected:
    // Takes the page control and the year combo, remembers each tab by its
    // caption, and creates a dresser and data source per list.
    void InitCriteriaPage(QTabWidget* Pages, QComboBox* YearCombo, const std::vector<CriteriaListSpec>& Lists);
    // The year combo from the years list.
    void FillYearCombo();
    // Reads an enterprise list into Choices and the combo, the current
    // choice selected; False when the options name no row of it (the first
    // item, if any, is then selected and the page is to store it).
    bool ShowEnterpriseChoices(QComboBox* Combo, TClientDataSet* List, EnterpriseMatch Match,
                               EnterpriseChoices& Choices);
    // The chosen year into the years list and the options, while the
    // "Year" tab is visible and enabled.
    void SaveYearWhenShown();
    // Every list's data source on its dataset again.
    void BindDataSources();
    // Shows, hides, captions and activates the tabs as the layout says.
    void ApplyTabLayout(const TabLayout& Tabs);
    // Moves the list to its first row, when it is open.
    static void FirstRow(TClientDataSet* DataSet);
    // Every list's dresser, in registration order.
    const std::vector<TDressCriteria*>& ListDressers() const { return m_dressers; }

    virtual void cbxYearChange();

private:
    struct ListEntry
    {
        const CriteriaListSpec* spec = nullptr;
        TDressCriteria* dresser = nullptr;
        DataSetGrid* grid = nullptr;
        TDataSource* source = nullptr;
    };

    QTabWidget* m_pages = nullptr;
    QComboBox* m_yearCombo = nullptr;
    QHash<QString, QWidget*> m_tabsByKey;
    std::vector<ListEntry> m_lists;
    std::vector<TDressCriteria*> m_dressers;
    int m_reportType = 0;
};
