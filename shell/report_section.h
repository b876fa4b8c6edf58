// What every report kind's section of the database window shares: the
// handler, whose Open opens the selected row's report in the kind's option
// window once the database can run that report type (New, Delete and
// Rename stay off), and the pane, a list of the kind's reports with their
// description, hidden unique id and report type.  A kind says which rows it
// lists, which report type a row opens and why a type cannot run:
//
//     class TMTAMyReps : public ReportSectionHandler {
//     public:
//         TMTAMyReps(MainTabsSite& site, TVmLocalDatabaseFile* db, const QString& desc, MainTabsListView* list)
//             : ReportSectionHandler(site, db, desc, list, nullptr, {u"TMyRepDEControl"_s, true}) { }
//     protected:
//         void FillRows() override { AddListItem(MainTabsImage::Report, -1, {caption, id, typeText}); }
//         int ItemReportType(const QString& id) override { ... }
//         QString OpenRefusal() override { return hasData ? QString() : u"You need ..."_s; }
//     };
//
//     class TfrmMTDetailMyReps : public ReportListPane {   // Q_OBJECT, ImageIndex, Title
//         std::unique_ptr<TVmCustomMainTabsActionHandler> CreateActionHandler() override
//         { return MakeHandler<TMTAMyReps>(u"Reports"_s); }
//     };
#pragma once

#include <memory>

#include "shell/frm_main_tabs.h"
#include "shell/frm_mt_detail_list_view.h"
#include "shell/main_tabs_action_handler.h"

class TClientDataSet;
class TDataSet;

class ReportSectionHandler : public TVmCustomMainTabsActionHandler
{
public:
    struct Settings
    {
        // The class name of the kind's option window in the section registry.
        QString HostClassName;
        bool OpenEnabled = true;
        // False: a row's id only chooses the report type, and the option
        // window finds its one option set without it (so a row without an
        // id opens too).
        bool OptionSetById = true;
    };

    // The list emptied and filled with the kind's rows.
    void FillListView() override;
    // The framework's check, then the kind's (its refusal is shown).
    bool OkToOpen(const QString& ItemId) override;

protected:
    ReportSectionHandler(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                         MainTabsListView* ListView, QLabel* RTFStyleLockLabel, Settings KindSettings);

    // Open: exactly one selected row; its report type becomes the
    // database's current one, and when OkToOpen agrees the kind's option
    // window opens on the row's id with the row's caption after its own.
    void OpenSelectedReport();

    virtual void FillRows() = 0;
    // The report type a row's unique id opens; 0 for none.
    virtual int ItemReportType(const QString& ItemId) = 0;
    // Why the database cannot run the current report type, as the user is
    // told; empty when it can.
    virtual QString OpenRefusal() = 0;
    // Called once the type is known, before OkToOpen (a kind with more than
    // one option window chooses it here).
    virtual void ChooseHost(int /*ReportType*/) { }
    // The option window before it runs: its report type set.
    virtual void PrepareHost(TfrmVmCustomDEControl& Host, int ReportType);

    // The report definitions of the database's setup tables; nullptr
    // without them.
    static TClientDataSet* SetupReports(TVmLocalDatabaseFile* Database);

public:
    // The report type of the definition with that unique id (in any case)
    // among Definitions; 0 when none has it.
    static int DefinitionReportType(TDataSet* Definitions, const QString& UniqueId);

private:
    Settings m_settings;
};

class ReportListPane : public TfrmMTDetailListView
{
    Q_OBJECT

public:
    using TfrmMTDetailListView::TfrmMTDetailListView;

protected:
    // Description, the hidden unique id and the report type.
    void InitListColumns() override;
    // The section's handler over this pane's list.
    template <class Handler>
    std::unique_ptr<TVmCustomMainTabsActionHandler> MakeHandler(const QString& SectionDesc)
    {
        return std::make_unique<Handler>(MainTabs().Site(), VmDatabase(), SectionDesc, &List());
    }
};
