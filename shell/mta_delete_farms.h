// The section handler of the clients pane: Open runs the client review
// window on the open database, where clients are listed, printed, cleared
// of names and deleted.
//
//     TMTADeleteFarms handler(site, database, "Database");
//     handler.ExecuteActionByType(mtaOpen);   // the client review, modal
#pragma once

#include "shell/main_tabs_action_handler.h"

class TMTADeleteFarms : public TVmCustomMainTabsActionHandler
{
public:
    TMTADeleteFarms(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                    MainTabsListView* ListView = nullptr, QLabel* RTFStyleLockLabel = nullptr);

    void OpenExecute();
};
