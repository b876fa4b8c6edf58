// TVmMarbelRepModule, the report module of the Marbel report kind: the
// whole-farm, crop and livestock report sets (report types 2 to 4) and the
// database-information reports (6 to 9).  Before a preview or print the
// main window calls MakeAndSortReportList (the run's pages, sorted by the
// user once when asked), then CalculateAll (the report control data for the
// run) and PrintReport (the master makes the pages, each computes and prints).
//
//     auto module = TVmCustomModule::New<TVmMarbelRepModule>(&database, uniqueId, nullptr);
//     module->SortDialog = [&](TMarbelReportList& pages, const QString& caption) { ... };
//     module->MakeAndSortReportList();
//     if (module->CalculateAll()) module->PrintReport(rdPDFScreen, QString(), poPortrait, true);
//
// The page list lives until DestroyTheReportList (a saved change of options,
// the module's end); until then every run reuses it in the same order.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>

#include "reporting/framework/dm_vm_custom_output_client.h"
#include "reporting/framework/vm_custom_calculations.h"
#include "reporting/framework/vm_custom_module.h"
#include "reports/marbel/marbel_page_plan.h"

class TVmMarbelReportMaster;

// The Marbel kind keeps no output datasets of its own.
class TdmVmMarbelRepOutput : public TdmVmCustomOutputClient
{
public:
    using TdmVmCustomOutputClient::TdmVmCustomOutputClient;
    bool CanClearDataSet(TClientDataSet*) override { return false; }
};

class TVmMarbelRepCalculations : public TVmCustomCalculations
{
public:
    using TVmCustomCalculations::TVmCustomCalculations;
};

class TVmMarbelRepModule : public TVmCustomModule
{
public:
    using TVmCustomModule::TVmCustomModule;
    ~TVmMarbelRepModule() override;

    TdmVmCustomOutputClientClass GetOutputClass() const override;
    TVmCustomCalculationsClass GetCalculationsClass() const override;
    TVmCustomReportMasterClass GetReportMasterClass() const override;
    // The program's report control data for this run.
    void DoBeforeCalculations() override;

    // The main window builds and orders the page list before every run.
    bool IsMarbelModule() const override { return true; }
    // Builds the run's pages once, offers them for sorting once, and
    // publishes their descriptions as the open database's Marbel report list.
    void MakeAndSortReportList() override;
    void DestroyTheReportList();

    TVmMarbelReportMaster* Master() const;
    const TMarbelReportList* FinalReportList() const { return m_list.get(); }
    bool bReportsWereSorted = false;

    // Shows the pages for the user to reorder and thin out ("Sort Reports
    // Before Generating"); none set: the list keeps its order.
    std::function<void(TMarbelReportList& pages, const QString& caption)> SortDialog;

protected:
    // What the page list is planned from: the central options' report lists
    // and the ranking client's run-time lists.
    virtual TMarbelPagePlanInput PlanInput() const;

private:
    QString LivestockReportName(int code, int contractCode) const;

    std::unique_ptr<TMarbelReportList> m_list;
    QStringList m_texts;
};
