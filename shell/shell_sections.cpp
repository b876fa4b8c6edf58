/*
 * Fills the given registry with three detail panes, one per slot, then lets the report-header
 * design host add itself; the registry is the caller's and is only borrowed here.
 */
#include "shell/shell_sections.h"

#include "shell/frm_mt_detail_database_info.h"
#include "shell/frm_mt_detail_delete_farms.h"
#include "shell/frm_mt_detail_load_farms.h"
#include "shell/hdb_design_control.h"
#include "shell/section_registry.h"

void RegisterShellSections(SectionRegistry& Registry)
{
    Registry.Register(MainTabsSlot::LinderoFileStatus, PaneClassOf<TfrmMTDetailLoadFarms>());
    Registry.Register(MainTabsSlot::ClientInformation, PaneClassOf<TfrmMTDetailDeleteFarms>());
    Registry.Register(MainTabsSlot::DatabaseInfo, PaneClassOf<TfrmMTDetailDatabaseInfo>());
    RegisterHDBDesignHost(Registry);
}
