/*
 * Reads and writes program settings in two places, an ini file and the user's registry key, and
 * turns the data-folder text into a list and back. The ini methods build an IniFile for each call
 * and let errors through; the two methods for the program location catch them. The local-setting
 * methods pass on to the registry ones, where a failed write becomes a warning. GetDataDir splits
 * the stored folder text, fills in the user name and puts the text together again.
 */
#include "core/orsel_program_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include "platform/system/ini_file.h"
#include "platform/system/system_environment.h"
#include "platform/system/user_registry_key.h"
#include "platform/text/delphi_exception.h"
#include "platform/text/delphi_text.h"

TOrselProgramSettings* CurrentProgramSettings = nullptr;

namespace {
const QString userNameTemplate = QStringLiteral("%UserName%");
}

QStringList DataFolderList(const QString& text)
{
    const QString source = text.trimmed();
    if (source.isEmpty())
        return {};
    // A shortcut with the result the loop would give: blanks do not separate folders, so C:\Farm
    // Data stays whole.
    if (!source.contains(QLatin1Char(',')) && !source.contains(QLatin1Char('"')))
        return {source};

    QStringList folders;
    const qsizetype n = source.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && source[i].isSpace())
            ++i;
        QString item;
        if (i < n && source[i] == QLatin1Char('"')) {
            ++i;
            // A missing closing quote lets the folder run to the end of the text, commas included:
            // "a,b gives the one folder a,b.
            while (i < n) {
                if (source[i] == QLatin1Char('"')) {
                    // A doubled quote stands for one quote inside the folder name: "a""b" gives
                    // a"b.
                    if (i + 1 < n && source[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += source[i++];
            }
            // Anything between the closing quote and the comma still belongs
            // to this folder; blanks there do not.
            QString rest;
            while (i < n && source[i] != QLatin1Char(','))
                rest += source[i++];
            while (!rest.isEmpty() && rest.back().isSpace())
                rest.chop(1);
            item += rest;
        } else {
            while (i < n && source[i] != QLatin1Char(','))
                item += source[i++];
            item = item.trimmed();
        }
        // Empty entries are dropped, so a,,b gives just a and b, and a comma at the end adds
        // nothing.
        if (!item.isEmpty())
            folders.append(item);
        if (i >= n)
            break;
        ++i; // the comma
    }
    return folders;
}

QString DataFolderText(const QStringList& folders)
{
    return ListToCommaText(folders);
}

TOrselProgramSettings::TOrselProgramSettings()
{
    // The object created last becomes the current one.
    CurrentProgramSettings = this;
    ScreenDest = rdScreen;
}

TOrselProgramSettings::~TOrselProgramSettings()
{
    // Destroying an older object must not clear the pointer that a newer one has set.
    if (CurrentProgramSettings == this)
        CurrentProgramSettings = nullptr;
}

QString TOrselProgramSettings::GetWindowsUserName() const
{
    return LoginUserName();
}

QString TOrselProgramSettings::ReadIniString(const QString& Section, const QString& Key, const QString& Default,
                                             bool Local) const
{
    return IniFile(GetSettingsFileName(Local)).readString(Section, Key, Default);
}

int TOrselProgramSettings::ReadIniInteger(const QString& Section, const QString& Key, int Default, bool Local) const
{
    return IniFile(GetSettingsFileName(Local)).readInteger(Section, Key, Default);
}

// An Exception raised here reaches the caller, unlike one in WriteRegString.
void TOrselProgramSettings::WriteIniString(const QString& Section, const QString& Key, const QString& Value, bool Local)
{
    IniFile file(GetSettingsFileName(Local));
    file.writeString(Section, Key, Value);
    file.save();
}

void TOrselProgramSettings::WriteIniInteger(const QString& Section, const QString& Key, int Value, bool Local)
{
    WriteIniString(Section, Key, QString::number(Value), Local);
}

bool TOrselProgramSettings::IniSectionExists(const QString& Section, bool Local) const
{
    return IniFile(GetSettingsFileName(Local)).sectionExists(Section);
}

void TOrselProgramSettings::IniDeleteKey(const QString& Section, const QString& Key, bool Local)
{
    IniFile file(GetSettingsFileName(Local));
    file.deleteKey(Section, Key);
    file.save();
}

QString TOrselProgramSettings::ReadRegString(const QString& Name, const QString& Default) const
{
    return UserRegistryKey(RegistryKeyName).readString(Name, Default);
}

int TOrselProgramSettings::ReadRegInteger(const QString& Name, int Default) const
{
    return UserRegistryKey(RegistryKeyName).readInteger(Name, Default);
}

void TOrselProgramSettings::WriteRegString(const QString& Name, const QString& Value)
{
    // A failed write ends in the warning and the caller gets no sign of it, so code that follows
    // must not take the value as stored.
    try {
        UserRegistryKey(RegistryKeyName).writeString(Name, Value);
    } catch (const Exception& e) {
        qWarning().noquote() << "Setting" << Name << "not saved:" << e.Message();
    }
}

void TOrselProgramSettings::WriteRegInteger(const QString& Name, int Value)
{
    WriteRegString(Name, QString::number(Value));
}

bool TOrselProgramSettings::RegistryKeyExists() const
{
    return UserRegistryKey(RegistryKeyName).exists();
}

QString TOrselProgramSettings::GetLocalSettingAsString(const QString& SettingName, const QString& DefaultValue) const
{
    return ReadRegString(SettingName, DefaultValue);
}

void TOrselProgramSettings::SetLocalSettingAsString(const QString& SettingName, const QString& Value)
{
    WriteRegString(SettingName, Value);
}

int TOrselProgramSettings::GetLocalSettingAsInteger(const QString& SettingName, int DefaultValue) const
{
    return ReadRegInteger(SettingName, DefaultValue);
}

void TOrselProgramSettings::SetLocalSettingAsInteger(const QString& SettingName, int Value)
{
    WriteRegInteger(SettingName, Value);
}

// defaultProgLoc stands in for a missing entry; when the read raises an Exception the answer is an
// empty string instead.
QString TOrselProgramSettings::GetProgramLocation(const QString& defaultProgLoc) const
{
    try {
        return ReadIniString(QStringLiteral("Main"), QStringLiteral("ProgramLocation"), defaultProgLoc, true);
    } catch (const Exception&) {
        // No location rather than no start: the settings then take the
        // executable's own folder.
        return QString();
    }
}

// Writes under the same section, key and local file that GetProgramLocation reads, so a change to
// one of these names must be made in both.
void TOrselProgramSettings::SetProgramLocation()
{
    try {
        WriteIniString(QStringLiteral("Main"), QStringLiteral("ProgramLocation"), ProgDir, true);
    } catch (const Exception& e) {
        qWarning().noquote() << "Program location not saved:" << e.Message();
    }
}

QString TOrselProgramSettings::GetDataDir(bool ReplaceParams) const
{
    // Without the placeholder the stored text comes back exactly as set, not split and rebuilt, so
    // its quotes and blanks are kept.
    if (!ReplaceParams || !FDataDir.contains(userNameTemplate, Qt::CaseInsensitive))
        return FDataDir;
    const QString user = GetWindowsUserName();
    QStringList folders = DataFolderList(FDataDir);
    for (QString& folder : folders) {
        if (!folder.contains(userNameTemplate, Qt::CaseInsensitive))
            continue;
        // Ignores case as the two tests do; otherwise %username% would pass them and stay in the
        // path.
        folder.replace(userNameTemplate, user, Qt::CaseInsensitive);
        // One level only: a folder whose parent is missing is a typing error
        // the user should see, not a tree to build.
        if (!QFileInfo(folder).isDir())
            QDir().mkdir(folder);
    }
    // The answer of mkdir is not looked at, so a folder that could not be created is still in the
    // text.
    return DataFolderText(folders);
}

void TOrselProgramSettings::SetDataDir(const QString& Value)
{
    // Kept with the placeholder, so the user name is filled in at each reading and not stored.
    FDataDir = Value;
}
