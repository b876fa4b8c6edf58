// The buttons of the main window's start panel, shown while no database is
// open: one button per recent database that still exists, named by its bare
// file name when it lies in the database folder and by its full path
// otherwise, and "More..." last, which runs the Open command.
//
//     for (const StartPanelButton& b : StartPanelButtons(recent.Items(), settings.DatabaseDir))
//         list.AddButton(openCategory, b.caption, b.hint, b.fileName);
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct StartPanelButton
{
    QString caption;
    QString hint;
    // The file a recent-database button opens; empty for "More...".
    QString fileName;
    bool runsOpenCommand = false;

    bool operator==(const StartPanelButton&) const = default;
};

using FileExistsCheck = std::function<bool(const QString&)>;

// The buttons of the "Open a database" category in list order.
QList<StartPanelButton> StartPanelButtons(const QStringList& recentFiles, const QString& databaseDir,
                                          const FileExistsCheck& fileExists = {});

// Whether the file lies directly in folder; letter case is ignored, as the
// desktop the stored paths come from ignores it.
bool FileIsInFolder(const QString& fileName, const QString& folder);
