// The rules of VMAdmin's main form ("Admin Utility") apart from its
// widgets.  The "Local Settings" page shows the settings file as text; the
// administrator's code of the day unlocks editing it, saving it, choosing the
// database driver and updating a database.  The "Database" page opens a
// ranking database to show its file information, repairs (compacts) it, and
// hands it to the update dialog.
//
//     AdminFormLogic logic(settings, sourceFile, view, messages, dialogs, dayCode, today);
//     logic.Start();                      // loads the settings text, first page
//     logic.CodeChanged(typed);           // each change of the code box
//     logic.DatabaseFileNameChanged(box); // each change of the file box
//
// The view reports the administrator's own changes of the code box, the
// settings text and the file box; what the logic puts into them itself does
// not come back as a change.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "admin/admin_day_code.h"

class FileDialogs;
class MessageSink;
class TVMProgramSettings;
class TVmLocalDatabaseFile;

class AdminFormView
{
public:
    enum class Button { SaveLocal, CancelLocalChanges, DBProviders, RepairFile, UpdateFile };

    virtual ~AdminFormView() = default;
    virtual void SetButtonVisible(Button button, bool visible) = 0;
    virtual void SetButtonEnabled(Button button, bool enabled) = 0;
    virtual void ShowFirstPage() = 0;

    // "Local Settings".
    virtual void SetSettingsFileName(const QString& fileName) = 0;
    virtual QStringList SettingsLines() const = 0;
    virtual void SetSettingsLines(const QStringList& lines) = 0;
    virtual void SetSettingsReadOnly(bool readOnly) = 0;
    // The driver picker on these lines; True when a driver was chosen (the
    // lines then name it).
    virtual bool PickDBProvider(QStringList& lines) = 0;

    // "Database".
    virtual QString DatabaseFileName() const = 0;
    virtual void SetDatabaseFileName(const QString& fileName) = 0;
    // No lines: the box is cleared.
    virtual void SetFileInformation(const QStringList& lines) = 0;
    // The update dialog on the file (which is not open meanwhile).
    virtual void UpdateDatabase(const QString& fileName) = 0;
};

class AdminFormLogic
{
public:
    AdminFormLogic(TVMProgramSettings& settings, TVmLocalDatabaseFile& sourceFile, AdminFormView& view,
                   MessageSink& messages, FileDialogs& dialogs, AdminDayCode dayCode,
                   std::function<QDate()> today = &QDate::currentDate);

    // Loads the settings text and shows the first page with the code's
    // buttons hidden.
    void Start();

    // ---- the code of the day
    void CodeChanged(const QString& typed);
    bool ValidTodayIsCode() const { return FbValidTodayIsCode; }

    // ---- "Local Settings"
    const QString& SettingsFileName() const { return FSettingsFileName; }
    const QStringList& OriginalLocalSettings() const { return FOriginalLocalSettings; }
    void SettingsEdited();
    void SaveLocal();
    void CancelLocalChanges();
    void SetDBProvider();

    // ---- "Database"
    void BrowseDatabase();
    void DatabaseFileNameChanged(const QString& fileName);
    void RepairFile();
    void UpdateFile();

private:
    void loadLocalSettings();
    void setSaveButtonsEnabled(bool enabled);
    void showFileInformation();

    TVMProgramSettings& FSettings;
    TVmLocalDatabaseFile& FSourceFile;
    AdminFormView& FView;
    MessageSink& FMessages;
    FileDialogs& FDialogs;
    AdminDayCode FDayCode;
    std::function<QDate()> FToday;
    QString FSettingsFileName;
    QStringList FOriginalLocalSettings;
    bool FbValidTodayIsCode = false;
};
