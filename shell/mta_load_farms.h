// The section handler of the farm data's status pane: Open runs the farm
// loading tool on the open database (through the main window, which owns
// the tool's settings and messages).
//
//     TMTALoadFarms handler(site, database, "Database");
//     handler.ExecuteActionByType(mtaOpen);   // the loading tool, modal
#pragma once

#include "shell/main_tabs_action_handler.h"

class TMTALoadFarms : public TVmCustomMainTabsActionHandler
{
public:
    TMTALoadFarms(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                  MainTabsListView* ListView = nullptr, QLabel* RTFStyleLockLabel = nullptr);

    void OpenExecute();
};
