// The pane of the "Database Info" section: the database information
// reports in a list with their description and report type.
#pragma once

#include "shell/frm_mt_detail_list_view.h"

class TfrmMTDetailDatabaseInfo : public TfrmMTDetailListView
{
    Q_OBJECT

public:
    using TfrmMTDetailListView::TfrmMTDetailListView;

    static int ImageIndex() { return MainTabsImage::Report; }
    static QString Title(TVmLocalDatabaseFile*) { return QStringLiteral("Reports|Summary Reports"); }

protected:
    std::unique_ptr<TVmCustomMainTabsActionHandler> CreateActionHandler() override;
    void InitListColumns() override;
};
