/*
 * Enables only the Open action of its pane and ties it to the client review window, which works
 * directly on the handler's open database.
 */
#include "shell/mta_delete_farms.h"

#include "shell/frm_del_farms.h"
#include "shell/main_tabs_site.h"

TMTADeleteFarms::TMTADeleteFarms(MainTabsSite& Site, TVmLocalDatabaseFile* Database, const QString& SectionDesc,
                                 MainTabsListView* ListView, QLabel* RTFStyleLockLabel)
    : TVmCustomMainTabsActionHandler(Site, Database, SectionDesc, ListView, RTFStyleLockLabel)
{
    TVmMainTabsAction* open = FindActionByType(mtaOpen);
    open->setEnabled(true);
    open->OnExecute = [this] { OpenExecute(); };
    // The pane has no items to create, delete or rename.
    for (TVmMainTabsActionType type : {mtaNew, mtaDelete, mtaRename})
        FindActionByType(type)->setEnabled(false);
}

void TMTADeleteFarms::OpenExecute()
{
    // Execute takes the database by reference, so without a connection Open does nothing.
    if (!FVmDbConn)
        return;
    {
        // Built anew for each opening, so edition and data folders are current; the block's end
        // destroys it.
        TfrmDelFarms review(Site().Messages(), Site().RunMode().ThisIsVelmor, Site().FarmDataFolders(true),
                            Site().MainForm());
        review.Execute(*FVmDbConn);
    }
}
