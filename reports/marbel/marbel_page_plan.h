// The pages of a Marbel run: which report rows were checked, times the
// crop tenures or livestock report units asked for, in the order of the
// lists, each page described by a TEnterprisePickObj.  Planning reads the
// run-time lists and options only, so it is tested without a window; the
// user may then reorder or thin out the list before the run.
//
//     TMarbelPagePlanInput in;
//     in.reportType = mrtCropEnterprise;  in.cropReports = opts.RTcdsMarbelCropReps; ...
//     TMarbelReportList pages = PlanMarbelPages(in);
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "core/vm_decl.h"

class TDataSet;

// The run's pages in print order, each with its description.
class TMarbelReportList
{
public:
    void Add(const QString& text, const TEnterprisePickObj& pick) { m_items.emplace_back(text, pick); }
    int Count() const { return int(m_items.size()); }
    const TEnterprisePickObj& Pick(int index) const { return m_items[size_t(index)].second; }
    QStringList Texts() const;
    // Moves one page (the user's sorting); indexes out of range do nothing.
    void Move(int from, int to);
    // Removes one page while more than one is left.
    void Remove(int index);

private:
    std::vector<std::pair<QString, TEnterprisePickObj>> m_items;
};

struct TMarbelPagePlanInput
{
    int reportType = 0;
    // Central options' report lists (Checked, ReportId, Description; crops
    // also IsOrganic, livestock also ContractCode).
    TDataSet* farmReports = nullptr;
    TDataSet* cropReports = nullptr;
    TDataSet* livestockReports = nullptr;
    // Ranking client's run-time lists: crop tenures (first row "All"),
    // livestock report units (unit 1, unit 2) and livestock enterprises.
    TDataSet* cropTenures = nullptr;
    TDataSet* reportUnits = nullptr;
    TDataSet* livestockEnterprises = nullptr;
    int columnCodeUsed = 0;
    bool groupTenures = false;
};

TMarbelReportList PlanMarbelPages(const TMarbelPagePlanInput& input);
