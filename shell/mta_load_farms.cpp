/*
 * Enables only the Open action of its pane and passes the handler's open database on to the site,
 * which runs the loading tool.
 */
#include "shell/mta_load_farms.h"

#include "shell/main_tabs_site.h"

TMTALoadFarms::TMTALoadFarms(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                             MainTabsListView* ListView, QLabel* RTFStyleLockLabel)
    : TVmCustomMainTabsActionHandler(Site, Database, SectionDesc, ListView, RTFStyleLockLabel)
{
    TVmMainTabsAction* open = FindActionByType(mtaOpen);
    open->setEnabled(true);
    open->OnExecute = [this] { OpenExecute(); };
    // A status pane has no items to create, delete or rename.
    for (TVmMainTabsActionType type : {mtaNew, mtaDelete, mtaRename})
        FindActionByType(type)->setEnabled(false);
}

void TMTALoadFarms::OpenExecute()
{
    // The tool takes a reference, so Open does nothing without a connection.
    if (FVmDbConn)
        Site().RunFarmLoadingTool(*FVmDbConn);
}
