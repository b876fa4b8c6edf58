// The generic part of the program's settings: typed access to the settings
// INI files and to the per-user registry key, the program folder, the farm
// data folders and the options every program of the suite shares.
//
// A program derives its own settings class, which names the settings file
// (GetSettingsFileName) and fills the fields.  The living instance registers
// itself in CurrentProgramSettings, through which modules that have no
// reference to the program state reach the temporary folder and the guide
// preferences.
//
// INI accessors open the chosen file for the one call.  Reading never fails
// (a missing or unreadable file gives the defaults); writing raises Exception
// when the file cannot be written.  The registry key never raises: reads give
// the defaults when it is missing, and a write that cannot be made leaves a
// warning in the log and changes nothing.
#pragma once

#include <QString>
#include <QStringList>

#include "core/orsel_types.h"

class TOrselProgramSettings
{
public:
    TOrselProgramSettings();
    virtual ~TOrselProgramSettings();
    TOrselProgramSettings(const TOrselProgramSettings&) = delete;
    TOrselProgramSettings& operator=(const TOrselProgramSettings&) = delete;

    // The local settings file when Local (or on a single-user installation),
    // otherwise the installation's shared settings file.
    virtual QString GetSettingsFileName(bool Local) const = 0;
    // The name of the user the program runs for; empty when the system
    // cannot say.
    virtual QString GetWindowsUserName() const;

    QString ReadIniString(const QString& Section, const QString& Key, const QString& Default, bool Local) const;
    int ReadIniInteger(const QString& Section, const QString& Key, int Default, bool Local) const;
    void WriteIniString(const QString& Section, const QString& Key, const QString& Value, bool Local);
    void WriteIniInteger(const QString& Section, const QString& Key, int Value, bool Local);
    bool IniSectionExists(const QString& Section, bool Local) const;
    void IniDeleteKey(const QString& Section, const QString& Key, bool Local);

    // Values of the per-user key RegistryKeyName.
    QString ReadRegString(const QString& Name, const QString& Default) const;
    int ReadRegInteger(const QString& Name, int Default) const;
    void WriteRegString(const QString& Name, const QString& Value);
    void WriteRegInteger(const QString& Name, int Value);
    bool RegistryKeyExists() const;

    QString GetLocalSettingAsString(const QString& SettingName, const QString& DefaultValue) const;
    void SetLocalSettingAsString(const QString& SettingName, const QString& Value);
    int GetLocalSettingAsInteger(const QString& SettingName, int DefaultValue) const;
    void SetLocalSettingAsInteger(const QString& SettingName, int Value);

    // "Main"/"ProgramLocation" of the local file; the default when absent and
    // empty on any error.
    QString GetProgramLocation(const QString& defaultProgLoc) const;
    // Writes ProgDir there; a failure is only logged.
    void SetProgramLocation();

    // The farm data folders as one comma text.  With ReplaceParams every
    // "%UserName%" (any letter case) becomes the user's name, and each folder
    // that held it is created (one level) when missing.
    QString GetDataDir(bool ReplaceParams) const;
    void SetDataDir(const QString& Value);

    QString ProgDir;
    QString TempDir;
    bool NetworkInstall = false;
    QString UserName;
    QString Business;
    int PreviewFontSize = 0;
    int VersionType = 0;
    bool BackupEnabled = false;
    bool AutoSaveEnabled = false;
    bool ShowInputGuide = false;
    bool ShowOutputGuide = false;
    QString RegistryKeyName;
    TReportDest ScreenDest = rdScreen;

protected:
    QString FDataDir;
};

// The folders of a data-folder setting.  Folders are separated by commas
// only; a folder in double quotes may hold commas and blanks ("" inside the
// quotes is one quote).  A text with neither comma nor quote is one folder,
// blanks and all, as older registry values hold it.  Empty items are dropped.
QStringList DataFolderList(const QString& text);
// The setting's text for a folder list: comma text in which a folder holding
// a blank, comma or quote is enclosed in double quotes.
QString DataFolderText(const QStringList& folders);

// The living settings object, or nullptr.
extern TOrselProgramSettings* CurrentProgramSettings;
