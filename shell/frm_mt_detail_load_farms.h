// The pane of the "Lindero File Status" section: the farm data folders and
// what the last scan of them found, and the link that opens the farm
// loading tool.  The lines are written anew whenever the pane refreshes
// (the database window becoming active again after the tool).
#pragma once

#include "shell/frm_mt_detail_rich_edit.h"

class TfrmMTDetailLoadFarms : public TfrmMTDetailRichEdit
{
    Q_OBJECT

public:
    explicit TfrmMTDetailLoadFarms(TfrmMainTabs& Owner);

    static int ImageIndex() { return MainTabsImage::FarmFileStatus; }
    static QString Title(TVmLocalDatabaseFile*) { return QStringLiteral("Database|Lindero Data Status"); }

protected:
    std::unique_ptr<TVmCustomMainTabsActionHandler> CreateActionHandler() override;
    void InitControls() override;
};
