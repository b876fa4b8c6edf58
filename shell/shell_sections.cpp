#include "shell/shell_sections.h"

#include "shell/frm_mt_detail_database_info.h"
#include "shell/frm_mt_detail_ld_file_status.h"
#include "shell/section_registry.h"

void RegisterShellSections(SectionRegistry& Registry)
{
    Registry.Register(MainTabsSlot::LinderoFileStatus, PaneClassOf<TfrmMTDetailLdFileStatus>());
    Registry.Register(MainTabsSlot::DatabaseInfo, PaneClassOf<TfrmMTDetailDatabaseInfo>());
}
