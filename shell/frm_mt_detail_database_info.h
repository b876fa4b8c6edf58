// The pane of the "Database Info" section: the database information
// reports in a list with their description and report type.
#pragma once

#include "shell/report_section.h"

class TfrmMTDetailDatabaseInfo : public ReportListPane
{
    Q_OBJECT

public:
    using ReportListPane::ReportListPane;

    static int ImageIndex() { return MainTabsImage::Report; }
    static QString Title(TVmLocalDatabaseFile*) { return QStringLiteral("Reports|Summary Reports"); }

protected:
    std::unique_ptr<TVmCustomMainTabsActionHandler> CreateActionHandler() override;
};
