// The option rules of the Marbel report kind, apart from its windows: the
// saved set each report type keeps, the defaults of a database without one,
// what the option pages of the database-information reports show and store
// (in summary-option fields of other names, as saved sets hold them), and
// the stored list of the report rows a user checked.
//
// An options window works on its own copies of the option records and hands
// them to the ranking client only for a run, so two windows open at once do
// not rewrite each other's options:
//
//     TMarbelOptionSet set(mrtEnterpriseInstances);
//     ResetMarbelReportOptions(set, newestYear);
//     TEntInstPageValues page = TEntInstPageValues::FromOptions(set.summary);
//     page.countFarms = false;  page.ToOptions(set.summary);
#pragma once

#include <QString>

#include "core/vm_decl.h"

class TDataSet;

// The saved set of a report type; empty for a type without one (6).
QString MarbelSavedSetDescription(int reportType);

struct TMarbelOptionSet
{
    explicit TMarbelOptionSet(int type) : reportType(type) { }
    int reportType;
    TRankRepOpts rank{QString()};
    TSummRepOpts summary{QString()};
    TErrorCheckOpts errorCheck{QString()};
};

// The defaults of a database without a saved set; newestYear 0: the
// database has no year.
void ResetMarbelReportOptions(TMarbelOptionSet& set, int newestYear);

// The enterprise-instance page.
struct TEntInstPageValues
{
    int year = 0;
    bool countCrops = false;
    bool countLivestock = false;
    bool countValueAdded = false;
    bool countMarketChannels = false;
    bool countFarms = true;
    int minimumId = 0;
    int maximumId = 0;
    // 0: all crops; otherwise the one crop and its organic flag.
    int oneCropCode = 0;
    bool oneCropOrganic = false;
    int crossTabItem = 0;

    static TEntInstPageValues FromOptions(const TSummRepOpts& o);
    void ToOptions(TSummRepOpts& o) const;
};

// The special-sort-instance page.
struct TSpSortInstPageValues
{
    bool wholeFarm = false;
    bool crops = false;
    bool livestock = false;
    int year = 0;
    int minimumId = 0;
    int maximumId = 0;
    bool showNames = false;

    static TSpSortInstPageValues FromOptions(const TSummRepOpts& o);
    void ToOptions(TSummRepOpts& o) const;
};

// The error-check page.  The lender's edition shows only the year: its
// boxes stand at the general farm checks, no farm-ID bounds and names
// shown, and reach the options once the year is changed.
struct TErrorCheckPageValues
{
    TErrorCheckOpts checks{QString()};
    int year = 0;
    int minimumId = 0;
    int maximumId = 0;
    bool showNames = false;

    static TErrorCheckPageValues FromOptions(const TMarbelOptionSet& set, bool velmor);
    // "Select All" / "Clear All": every visible check box, not the hidden
    // $1-value box nor "Show Farm Name".
    void SetAllChecks(bool on);
    // The hidden $1-value check is always stored off.
    void ToOptions(TMarbelOptionSet& set) const;
};

// The report-selection page closing after a change: the report list's rows
// checked as the page's items (in list order), the sorting wish kept only
// for more than one report.  Answers the livestock code the criteria lists
// are to be reset for (the one checked livestock report, else 0).
int MarbelReportSelectionClosed(int reportType, TDataSet* reports, const QList<TEnterprisePickObj>& checkedItems,
                                bool customizeOrder, bool showAllExpenses, TMarbelOptionSet& set);

// The year of an instance report as stored; 2014 when it is no number.
int InstanceReportYear(const QString& sYearsList);

// The checked rows of a report list as stored: whole farm "5,14,", crops
// "12501,13000," (code x 100, plus 1 when organic), livestock pairs
// "2420,-1,2040,1,".
QString MarbelReportCodes(int reportType, TDataSet* reports);
// Checks exactly the rows the stored text names (a row no longer there
// checks nothing).
void CheckMarbelReportRows(int reportType, TDataSet* reports, const QString& codes);
