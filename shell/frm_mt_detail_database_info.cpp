#include "shell/frm_mt_detail_database_info.h"

#include "platform/text/delphi_text.h"
#include "shell/frm_main_tabs.h"
#include "shell/mta_database_info.h"

std::unique_ptr<TVmCustomMainTabsActionHandler> TfrmMTDetailDatabaseInfo::CreateActionHandler()
{
    return std::make_unique<TMTADatabaseInfo>(MainTabs().Site(), VmDatabase(), kDatabaseInfoDescription, &List());
}

void TfrmMTDetailDatabaseInfo::InitListColumns()
{
    AddListColumn(LdTranslate(kColumnDescription), 200);
    AddListColumn(kColumnUniqueId, 0);
    AddListColumn(LdTranslate(kColumnReportType), 150);
}
