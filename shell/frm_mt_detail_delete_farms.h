// The pane of the "Client Information" section: how many farm files the
// open database holds, and the link that opens the client review.  The
// count is read again whenever the pane refreshes.
#pragma once

#include "shell/frm_mt_detail_rich_edit.h"

class TfrmMTDetailDeleteFarms : public TfrmMTDetailRichEdit
{
    Q_OBJECT

public:
    explicit TfrmMTDetailDeleteFarms(TfrmMainTabs& Owner);

    static int ImageIndex() { return MainTabsImage::ClientInformation; }
    static QString Title(TVmLocalDatabaseFile*) { return QStringLiteral("Data|Database Info"); }

protected:
    std::unique_ptr<TVmCustomMainTabsActionHandler> CreateActionHandler() override;
    void InitControls() override;
};
