/*
 * Gathers the program's settings from the local settings file, the shared file of a network
 * installation and the registry, keeps them in memory and writes the user's choices back. The
 * constructor fixes defaults and folders, and GetAllProgramSettings then settles the program
 * folder and the kind of installation before it reads values, because GetSettingsFileName picks
 * the file from those two. The default folders found at construction serve twice: as fallbacks
 * when reading and as the values SetAllProgramSettings compares with when writing. Time display
 * and print margins stand apart from that path and can be used on their own.
 */
#include "core/vm_program_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QtDebug>
#include <cmath>

#include "core/crash_reporter_settings.h"
#include "core/dm_vm_user_roles.h"
#include "core/orsel_network_path.h"
#include "platform/system/database_provider.h"
#include "platform/system/system_environment.h"
#include "platform/system/time_zones.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"

namespace {
const QString programOptions = QStringLiteral("ProgramOptions");
const QString networkSettingsFile = QStringLiteral("NETWORK.SET");
// This name belongs to GetUserLogoFileName and the next one to UserLogoFile, so a logo saved under
// one is not found by the other.
const QString userLogoFile = QStringLiteral("QvnpUserLogo.bmp");
const QString desktopUserLogoFile = QStringLiteral("UserLogo.bmp");

// A stored margin: a decimal number with "." as the separator, whatever the
// machine's locale, so a value written on one machine reads on every other.
std::optional<double> parseMargin(const QString& text)
{
    const QString trimmed = text.trimmed();
    // GetPrintMargins passes an empty default, so a missing entry arrives here as empty text and
    // gives no value, not zero.
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    // Text such as "inf" or "nan" can convert successfully, so the flag alone would let through a
    // margin no page can have.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString marginText(double value)
{
    // The width of 5 pads short numbers on the left: 0.5 becomes " 0.50", and parseMargin trims
    // that blank on reading. Margins are kept to hundredths of an inch.
    return Format(QStringLiteral("%5.2f"), {value});
}

// The folder exists afterwards, or is left to fail later where it is used.
QString ensureFolder(const QString& folder)
{
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    return folder;
}
} // namespace

// Sets what must hold before any store is read. It also touches the disk: the common and personal
// folders are created here if they are missing.
TVMProgramSettings::TVMProgramSettings()
{
    RegistryKeyName = QStringLiteral("Software\\ORSEL\\VELMORQVN\\2013");
    PreviewFontSize = 10;
    AutoSaveEnabled = false;
    BackupEnabled = false;
    ShowInputGuide = true;
    ShowOutputGuide = true;
    ScreenDest = rdFancyScreen;

    DBProvider = JetOleDbProvider;

    // Goes through the setter so that the name and the zone looked up from it start as a pair.
    SetTimeZoneDescription(SystemTimeZoneName());

    FAzureFileShare = std::make_unique<TOrselNetworkPath>();

    FSettingsFileName = QStringLiteral("VELMORQVN.INI");
    FCommonAppIniSection = programOptions;

    const QString commonAppData = CommonAppDataFolder();
    if (!commonAppData.isEmpty())
        FCommonAppDir = ensureFolder(commonAppData + QStringLiteral("VelmorQvn/"));
    const QString documents = DocumentsFolder();
    if (!documents.isEmpty()) {
        FPersonalDir = ensureFolder(documents + QStringLiteral("Quorvane/"));
        // This folder is used only if it already exists and is never created. Otherwise
        // FDefaultLdDataDir stays empty, and so does the default farm-folder list.
        const QString farmData = documents + QStringLiteral("Lindero/");
        if (QFileInfo(farmData).isDir())
            FDefaultLdDataDir = farmData;
    }

    // Has to follow the choice of FPersonalDir above. SetVirtualUiDir later redirects the same
    // output for a browser session.
    SetCrashReportOutputFolder(FPersonalDir);

    UserRoles = std::make_unique<TdmVMUserRoles>();
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs their full definitions.
TVMProgramSettings::~TVMProgramSettings()
{
    // Disconnects a connected share.
    FAzureFileShare.reset();
}

QString TVMProgramSettings::GetSettingsFileName(bool Local) const
{
    // The shared file is chosen only for a non-local request on a network installation. On a
    // standalone one both values of Local name the same file.
    if (Local || !NetworkInstall)
        return FCommonAppDir + FSettingsFileName;
    return ProgDir + networkSettingsFile;
}

void TVMProgramSettings::GetAllProgramSettings(const QString& DefaultProgDir)
{
    // The trailing delimiter matters: file names are appended to ProgDir directly throughout the
    // class and in TVM_Vars.
    ProgDir = IncludeTrailingPathDelimiter(DefaultProgDir.isEmpty() ? ExecutableFolder() : DefaultProgDir);

    // A common folder the user may not write to must not stop the start.
    SetProgramLocation();

    FApplicationHelpFile = FCommonAppDir + QStringLiteral("Velmor.CHM");
    TempDir = FPersonalDir;
    // Must be set before the shared settings are read below, since GetSettingsFileName tests it.
    NetworkInstall = IsNetworkInstallation(DefaultProgDir);

    // The choice is made once for all five values, with no fallback from one store to the other
    // for a single key. As SetAllProgramSettings writes this section, the registry values count
    // only until the first save.
    if (IniSectionExists(FCommonAppIniSection, true)) {
        // Only a stored 1 means on; 0, 2 or -1 all mean off. With nothing stored, scanning is on
        // while saving and backup are off.
        AutoSaveEnabled = ReadIniInteger(FCommonAppIniSection, QStringLiteral("AutoSaveEnabled"), 0, true) == 1;
        AutoScanLdFiles = ReadIniInteger(FCommonAppIniSection, QStringLiteral("AutoScanLdFiles"), 1, true) == 1;
        BackupEnabled = ReadIniInteger(FCommonAppIniSection, QStringLiteral("BackupEnabled"), 0, true) == 1;
        FDataDir = ReadIniString(FCommonAppIniSection, QStringLiteral("DefaultDataLocation"), FDefaultLdDataDir, true);
        DatabaseDir = ReadIniString(FCommonAppIniSection, QStringLiteral("DatabaseLocation"), FPersonalDir, true);
    } else {
        AutoSaveEnabled = ReadRegInteger(QStringLiteral("AutoSaveEnabled"), 0) == 1;
        AutoScanLdFiles = ReadRegInteger(QStringLiteral("AutoScanLdFiles"), 1) == 1;
        BackupEnabled = ReadRegInteger(QStringLiteral("BackupEnabled"), 0) == 1;
        FDataDir = ReadRegString(QStringLiteral("DefaultDataLocation"), FDefaultLdDataDir);
        DatabaseDir = ReadRegString(QStringLiteral("DatabaseLocation"), FPersonalDir);
    }
    // Both stores hold the list in the same canonical form afterwards, so a
    // single folder with a blank stays one folder whichever store it came from.
    FDataDir = DataFolderText(DataFolderList(FDataDir));

    // Overrides the stored choice for a browser session; a later SetAllProgramSettings writes the
    // forced value.
    if (IsHostedInBrowser())
        AutoSaveEnabled = true;

    DBProvider = ReadIniString(QStringLiteral("Main"), QStringLiteral("DBProvider"), JetOleDbProvider, false);
    FCheckTestSiteForUpdates =
        ReadIniInteger(QStringLiteral("Main"), QStringLiteral("CheckTestSiteForUpdates"), 0, false);
    // The edition an installation runs as: the shared file of a network
    // installation sets it for every user, as it does the provider.
    VersionType = ReadIniInteger(QStringLiteral("Main"), QStringLiteral("VersionType"), 0, false);
    // The installation decides, not each user: the shared file holds them.
    CrashReportsAllowed = ReadIniInteger(QStringLiteral("CrashReports"), QStringLiteral("SendReports"), 0, false) == 1;
    CrashReportTrackerURL = ReadIniString(QStringLiteral("CrashReports"), QStringLiteral("TrackerURL"),
                                          QStringLiteral("https://dev.azure.com"), false);
    CrashReportAccessToken =
        ReadIniString(QStringLiteral("CrashReports"), QStringLiteral("AccessToken"), QString(), false);
    // Replaces the destination set by the constructor, which therefore holds only until the
    // settings are read.
    ScreenDest = rdPDFScreen;
    InUseByMachineID = CalcMachineID();
    GetUserNameSettings();
    // Comes last because the probe needs both ProgDir and the provider just read.
    CheckDBProvider();
}

void TVMProgramSettings::SetAllProgramSettings()
{
    // Only the five user options are saved. The provider, the edition and the crash report
    // settings are read from the installation and not written here.
    WriteIniInteger(FCommonAppIniSection, QStringLiteral("AutoSaveEnabled"), AutoSaveEnabled ? 1 : 0, true);
    WriteIniInteger(FCommonAppIniSection, QStringLiteral("AutoScanLdFiles"), AutoScanLdFiles ? 1 : 0, true);
    WriteIniInteger(FCommonAppIniSection, QStringLiteral("BackupEnabled"), BackupEnabled ? 1 : 0, true);
    // The text as set, not with the user's name put in: a "%UserName%"
    // folder must stay a template for the next user.
    if (DataFolderList(FDataDir) != DataFolderList(FDefaultLdDataDir))
        WriteIniString(FCommonAppIniSection, QStringLiteral("DefaultDataLocation"), FDataDir, true);
    else
        IniDeleteKey(FCommonAppIniSection, QStringLiteral("DefaultDataLocation"), true);
    // A default location is stored as no key at all, so the next load follows the documents folder
    // of that time. The comparison is by exact text: the same folder spelled differently counts as
    // a choice and is written.
    if (DatabaseDir != FPersonalDir)
        WriteIniString(FCommonAppIniSection, QStringLiteral("DatabaseLocation"), DatabaseDir, true);
    else
        IniDeleteKey(FCommonAppIniSection, QStringLiteral("DatabaseLocation"), true);
}

void TVMProgramSettings::GetUserNameSettings()
{
    UserName = ReadIniString(QStringLiteral("User"), QStringLiteral("Name"), QString(), true);
    Business = ReadIniString(QStringLiteral("User"), QStringLiteral("Organization"), QString(), true);
    BuildInUseByDesc();
}

void TVMProgramSettings::SetUserNameSettings(const QString& NewUserName, const QString& NewBusiness)
{
    // The fields change before the file does, so if a write raises, memory already holds the new
    // names.
    UserName = NewUserName;
    Business = NewBusiness;
    WriteIniString(QStringLiteral("User"), QStringLiteral("Name"), UserName, true);
    WriteIniString(QStringLiteral("User"), QStringLiteral("Organization"), Business, true);
    BuildInUseByDesc();
}

// Identifies the Windows account and the machine; UserName and Business play no part. The result
// holds no apostrophe, ampersand or double quote: an account "R&D" gives "RD; " followed by the
// machine text.
void TVMProgramSettings::BuildInUseByDesc()
{
    QString desc = GetWindowsUserName() + QStringLiteral("; ") + MachineIdentityText();
    desc.remove(QLatin1Char('\'')).remove(QLatin1Char('&')).remove(QLatin1Char('"'));
    InUseByDesc = desc;
}

int TVMProgramSettings::CalcMachineID() const
{
    return MachineIdentityNumber();
}

bool TVMProgramSettings::IsNetworkInstallation(const QString& ProgramPath) const
{
    // Uses the same fallback as ProgDir, so both refer to one folder. The mere presence of the
    // file decides; its content is not looked at.
    const QString folder = ProgramPath.isEmpty() ? ExecutableFolder() : IncludeTrailingPathDelimiter(ProgramPath);
    return QFileInfo(folder + networkSettingsFile).isFile();
}

QString TVMProgramSettings::GetSetupDBDirectory() const
{
    return NetworkInstall ? ProgDir : FCommonAppDir;
}

QString TVMProgramSettings::GetUserLogoFileName(bool RevertToProgFolder) const
{
    // A browser session always uses its own folder, and a network installation always the program
    // folder. A standalone one uses the common folder, but with RevertToProgFolder set it falls
    // back on the program folder when no logo exists there. The file returned need not exist.
    if (IsHostedInBrowser())
        return FVirtualUiDir + userLogoFile;
    if (!NetworkInstall) {
        const QString common = FCommonAppDir + userLogoFile;
        if (!RevertToProgFolder || QFileInfo::exists(common))
            return common;
    }
    return ProgDir + userLogoFile;
}

QString TVMProgramSettings::UserLogoFile() const
{
    // Without a common folder the personal one takes its place.
    return (FCommonAppDir.isEmpty() ? FPersonalDir : FCommonAppDir) + desktopUserLogoFile;
}

void TVMProgramSettings::SetVirtualUiDir(const QString& Value)
{
    // GetAllProgramSettings reads the database and farm folders again from the store, so running
    // it after this call can replace those set here.
    FVirtualUiDir = IncludeTrailingPathDelimiter(Value);
    SetCrashReportOutputFolder(FVirtualUiDir);
    FPersonalDir = FVirtualUiDir;
    DatabaseDir = FVirtualUiDir;
    // Goes through DataFolderText to keep the list in its canonical form, so a session path with a
    // blank remains one folder.
    FDataDir = DataFolderText({FVirtualUiDir});
    TempDir = FVirtualUiDir;
}

void TVMProgramSettings::SetVersionTypeFromTenantTypeId(int iTenantTypeId)
{
    // Types 0, 1 and 2 pass unchanged; anything else, such as 3 or -1, becomes 4, which
    // SetStateFromProgramVersion treats as not Velmor.
    VersionType = (iTenantTypeId >= 0 && iTenantTypeId <= 2) ? iTenantTypeId : 4;
}

void TVMProgramSettings::SetTimeZoneDescription(const QString& sValue)
{
    // An unchanged name skips the lookup, as the zone kept already belongs to it.
    if (sValue == FsTimeZoneDescription)
        return;
    FsTimeZoneDescription = sValue;
    FmyTimeZone = FindTimeZone(sValue);
}

QTimeZone TVMProgramSettings::ShownTimeZone() const
{
    return FmyTimeZone ? *FmyTimeZone : QTimeZone::systemTimeZone();
}

QDateTime TVMProgramSettings::UTC_AsCurrentTimeZone(const QDateTime& dtTimeToConvert) const
{
    // The clock reading is relabelled, not converted: 18:00 marked as local time is still taken as
    // 18:00 UTC and shows as 12:00 in a zone six hours behind.
    const QDateTime utc(dtTimeToConvert.date(), dtTimeToConvert.time(), QTimeZone::utc());
    return utc.toTimeZone(ShownTimeZone());
}

QString TVMProgramSettings::LocalDateTimeAbbr(const QDateTime& dtLocal) const
{
    const QTimeZone zone = ShownTimeZone();
    // The date matters because daylight saving changes the abbreviation: the same zone can give
    // "CST" in January and "CDT" in July.
    return zone.abbreviation(QDateTime(dtLocal.date(), dtLocal.time(), zone));
}

QDateTime UtcToLocalTime(const TVMProgramSettings& Settings, const QDateTime& ADateTime)
{
    return Settings.UTC_AsCurrentTimeZone(ADateTime);
}

void TVMProgramSettings::GetPrintMargins(double& rTopInch, double& rBottomInch, double& rLeftInch, double& rRightInch,
                                         QString& sFontName) const
{
    // Defaults go in first, so every output has a value even when the registry key is absent.
    rTopInch = 0.5;
    rBottomInch = 0.5;
    rLeftInch = 0.3;
    rRightInch = 0.5;
    sFontName = QStringLiteral("Arial");
    if (!RegistryKeyExists())
        return;
    const struct
    {
        const char* name;
        double* target;
    } margins[] = {
        {"LeftMargin", &rLeftInch},
        {"RightMargin", &rRightInch},
        {"TopMargin", &rTopInch},
        {"BottomMargin", &rBottomInch},
    };
    for (const auto& margin : margins) {
        // Each margin stands alone: a stored " 0.75" replaces its default, while missing or
        // unreadable text leaves it, so one bad entry does not spoil the other three.
        if (const auto value = parseMargin(ReadRegString(QString::fromLatin1(margin.name), QString())))
            *margin.target = *value;
    }
    const QString font = ReadRegString(QStringLiteral("PrintFont"), QString()).trimmed();
    if (!font.isEmpty())
        sFontName = font;
}

void TVMProgramSettings::SetPrintMargins(double rTopInch, double rBottomInch, double rLeftInch, double rRightInch,
                                         const QString& sFontName)
{
    // Margins go to the registry, not to the settings file, under the names GetPrintMargins reads.
    WriteRegString(QStringLiteral("LeftMargin"), marginText(rLeftInch));
    WriteRegString(QStringLiteral("RightMargin"), marginText(rRightInch));
    WriteRegString(QStringLiteral("TopMargin"), marginText(rTopInch));
    WriteRegString(QStringLiteral("BottomMargin"), marginText(rBottomInch));
    WriteRegString(QStringLiteral("PrintFont"), sFontName);
}

void TVMProgramSettings::CheckDBProvider()
{
    // The default provider is not probed, since there is nothing further to fall back on. A
    // replacement changes memory only and is not written back.
    if (DBProvider == JetOleDbProvider)
        return;
    // The template sits in the program folder beside the reference files.
    if (!ProbeDatabaseProvider(DBProvider, ProgDir + QStringLiteral("VelmorDB.MST")))
        DBProvider = JetOleDbProvider;
}
