/*
 * Gives the inherited report list its handler, built with the database information description.
 */
#include "shell/frm_mt_detail_database_info.h"

#include "shell/mta_database_info.h"

std::unique_ptr<TVmCustomMainTabsActionHandler> TfrmMTDetailDatabaseInfo::CreateActionHandler()
{
    return MakeHandler<TMTADatabaseInfo>(kDatabaseInfoDescription);
}
