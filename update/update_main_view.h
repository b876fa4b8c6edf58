// What the update form's logic asks of the form: its pages (switched by the
// program; a page's tab shows only when the logic says so), the information
// memo and release notes, the "Connect to" list, the download page's
// progress bar, speed label and Stop button, the Cancel button, the cursor,
// a folder picker and closing.  The form implements it; tests record it.
#pragma once

#include <QString>
#include <QStringList>

enum class UpdatePage { CheckForUpdate, UpdateAvailable, UpToDate, ReleaseNotes, Downloading };

class UpdateMainView
{
public:
    virtual ~UpdateMainView() = default;

    virtual void SetTabVisible(UpdatePage page, bool visible) = 0;
    virtual void SetActivePage(UpdatePage page) = 0;
    virtual void SetInformationLines(const QStringList& lines) = 0;
    virtual void SetReleaseNotes(const QString& text) = 0;

    // Fills the "Connect to" list and selects an item; the list and its
    // label show only when there are items.
    virtual void SetServerList(const QStringList& items, const QString& selected) = 0;
    virtual QString ServerListText() const = 0;
    virtual void SetServerListEnabled(bool enabled) = 0;

    virtual void SetCancelVisible(bool visible) = 0;
    // The hourglass while the program works; the normal cursor otherwise.
    virtual void SetBusyCursor(bool busy) = 0;

    virtual void SetSpeedText(const QString& text) = 0;
    virtual void SetProgressVisible(bool visible) = 0;
    // Range 0..maximum at position 0, showing text until the first
    // position is set; then the percentage.
    virtual void StartProgress(qint64 maximum, const QString& text) = 0;
    virtual void SetProgress(qint64 position) = 0;
    virtual void SetStopEnabled(bool enabled) = 0;

    // An existing folder the user picks; empty when cancelled.
    virtual QString ChooseFolder() = 0;
    virtual void CloseForm() = 0;
    virtual bool ApplicationTerminating() const = 0;
};
