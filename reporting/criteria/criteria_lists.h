// The check lists of each report criteria page as data: which run-time
// option dataset of the ranking client a list edits, the tab that holds its
// grid, its text column (caption, field, width in characters), the rule its
// marks follow, and what the commercial and industrial borrower reports
// (types 10 and 46) show instead.  The tables are in the order in which a
// page registers its lists.
//
//     for (const CriteriaListSpec& spec : FarmCriteriaLists())
//         ... a grid on the tab spec.tabKey, a TDressCriteria(spec, reportType) ...
//     TClientDataSet* rows = ListDataSet(spec, client, reportType);
#pragma once

#include <QString>
#include <vector>

#include "reporting/criteria/criteria_rules.h"

class TClientDataSet;
class TdmVelmorDbClient;
class VelmorDbRunTimeOptions;

using ClientDataSetMember = TClientDataSet* (VelmorDbRunTimeOptions::*)() const;

struct CriteriaListSpec
{
    // The name this list's dresser has always had on its page.
    const char* dresserName;
    QString tabKey;
    QString caption;
    QString textField;
    int width;
    CheckRule rule;
    ClientDataSetMember dataSet;
    // For report types 10 and 46: another dataset, caption or width
    // (nullptr, empty, 0: the same).
    ClientDataSetMember cniDataSet = nullptr;
    QString cniCaption = {};
    int cniWidth = 0;
};

const std::vector<CriteriaListSpec>& FarmCriteriaLists();
const std::vector<CriteriaListSpec>& CropCriteriaLists();
const std::vector<CriteriaListSpec>& LivestockCriteriaLists();
// The market-channel and value-added pages share their lists.
const std::vector<CriteriaListSpec>& EnterpriseGridCriteriaLists();

// Whether a report type is one of the commercial and industrial borrower
// reports, whose farm page shows their own lists and captions.
bool IsCommercialBorrowerReport(int ReportType);
TClientDataSet* ListDataSet(const CriteriaListSpec& Spec, TdmVelmorDbClient& Client, int ReportType);
QString ListCaption(const CriteriaListSpec& Spec, int ReportType);
int ListWidth(const CriteriaListSpec& Spec, int ReportType);
// Special-sort lists carry include and exclude marks.
bool HasIncludeExclude(const CriteriaListSpec& Spec);
