// The settings of VelmorQvn (and of VMAdmin and VMSoftwareUpdt, which link
// the same class): where the program, its settings, databases and farm data
// live, the options of the options dialog, the user and organization printed
// on reports, the time zone in which times are shown, the print margins and
// the identity under which the program takes the setup database's lock.
//
// The program state creates one instance (defaults and folders), fills it
// with GetAllProgramSettings at start-up and writes changes back with
// SetAllProgramSettings.  Files: the local "VELMORQVN.INI" in CommonAppDir,
// "NETWORK.SET" in the program folder of a network installation (provider
// and update-site settings for every user) and the per-user registry key.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <memory>
#include <optional>

#include "core/orsel_program_settings.h"

class TdmVMUserRoles;
class TOrselNetworkPath;

class TVMProgramSettings : public TOrselProgramSettings
{
public:
    TVMProgramSettings();
    ~TVMProgramSettings() override;

    QString GetSettingsFileName(bool Local) const override;

    const QString& LocalINIFileName() const { return FSettingsFileName; }
    const QString& CommonAppDir() const { return FCommonAppDir; }
    const QString& PersonalDir() const { return FPersonalDir; }
    const QString& VirtualUiDir() const { return FVirtualUiDir; }
    // Makes Value (with a trailing delimiter) the browser-session folder and
    // the folder of every per-user file: crash logs, databases, farm data
    // and temporary files.
    void SetVirtualUiDir(const QString& Value);
    int CheckTestSiteForUpdates() const { return FCheckTestSiteForUpdates; }
    const QString& CurrentTimeZone() const { return FsTimeZoneDescription; }
    // Keeps the zone name and looks the zone up (IANA or Windows name); an
    // unknown name keeps no zone, and times are shown in the machine's zone.
    void SetTimeZoneDescription(const QString& sValue);
    TOrselNetworkPath& AzureFileShare() { return *FAzureFileShare; }
    // The help file of the application.
    const QString& ApplicationHelpFile() const { return FApplicationHelpFile; }

    // Reads every setting; DefaultProgDir empty means the executable's folder.
    void GetAllProgramSettings(const QString& DefaultProgDir = QString());
    // Writes the options of the options dialog and the farm-folder list.
    // Raises Exception when the local settings file cannot be written.
    void SetAllProgramSettings();
    void GetUserNameSettings();
    // Raises Exception when the local settings file cannot be written.
    void SetUserNameSettings(const QString& NewUserName, const QString& NewBusiness);
    int CalcMachineID() const;
    bool IsNetworkInstallation(const QString& ProgramPath) const;
    QString GetSetupDBDirectory() const;
    QString GetUserLogoFileName(bool RevertToProgFolder) const;
    // The report logo of the desktop editions, "UserLogo.bmp", chosen in
    // the options dialog: in the user's data folder, so every user keeps
    // their own and the program folder need not be writable.
    QString UserLogoFile() const;
    void SetVersionTypeFromTenantTypeId(int iTenantTypeId);

    // A UTC date-time (its date and time are read as UTC whatever its time
    // spec) as local time of the kept zone, else of the machine's zone.
    QDateTime UTC_AsCurrentTimeZone(const QDateTime& dtTimeToConvert) const;
    // The zone's abbreviation ("CST", "CDT") at that local date-time.
    QString LocalDateTimeAbbr(const QDateTime& dtLocal) const;

    void GetPrintMargins(double& rTopInch, double& rBottomInch, double& rLeftInch, double& rRightInch,
                         QString& sFontName) const;
    void SetPrintMargins(double rTopInch, double rBottomInch, double rLeftInch, double rRightInch,
                         const QString& sFontName);

    // Replaces a provider that cannot open the template database
    // "VelmorDB.MST" of the program folder with the default provider.
    void CheckDBProvider();

    QString SendFileURL;
    // Crash reports to the work-item tracker, from the installation's file:
    // off unless it turns them on; the token is never shown or logged.
    bool CrashReportsAllowed = false;
    QString CrashReportTrackerURL;
    QString CrashReportAccessToken;
    QString InUseByDesc;
    int InUseByMachineID = 0;
    QString DatabaseDir;
    bool AutoScanLdFiles = true;
    QString DBProvider;
    std::unique_ptr<TdmVMUserRoles> UserRoles;

private:
    void BuildInUseByDesc();
    // The zone times are shown in: the kept one, else the machine's.
    QTimeZone ShownTimeZone() const;

    QString FSettingsFileName;
    QString FCommonAppDir;
    QString FPersonalDir;
    QString FVirtualUiDir;
    int FCheckTestSiteForUpdates = 0;
    QString FsTimeZoneDescription;
    std::optional<QTimeZone> FmyTimeZone;
    std::unique_ptr<TOrselNetworkPath> FAzureFileShare;
    QString FDefaultLdDataDir;
    QString FCommonAppIniSection;
    QString FApplicationHelpFile;
};

// ADateTime (UTC) as local time of the settings' kept zone, else of the
// machine's zone.
QDateTime UtcToLocalTime(const TVMProgramSettings& Settings, const QDateTime& ADateTime);
