// The section handler of "Database Info": the database information reports
// of the Marbel report family (data sources, enterprise and special-sort
// instances, error check) as fixed list rows, each opened in the Marbel
// report option window with its report type.  A report needs farms, and all
// but the data-source listing need farms with analysis data.
//
//     TMTADatabaseInfo handler(site, database, "Reports", &list);
//     handler.FillListView();
//     list.SetItemIndex(0);
//     handler.ExecuteActionByType(mtaOpen);
#pragma once

#include "shell/main_tabs_action_handler.h"

class TMTADatabaseInfo : public TVmCustomMainTabsActionHandler
{
public:
    // The report option window the section opens.
    static inline const QString MarbelHostClassName = QStringLiteral("TMarbelRepDEControl");

    TMTADatabaseInfo(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                     MainTabsListView* ListView, QLabel* RTFStyleLockLabel = nullptr);

    void FillListView() override;
    bool OkToOpen(const QString& ItemId) override;
    void OpenDatabaseInfoReport();

    // The Marbel report type of a row's unique id; 0 for any other id.
    static int ReportTypeOfItem(const QString& UniqueId);
};
