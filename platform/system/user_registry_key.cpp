/*
 * Turns a registry-style key name into the path of an INI file once, at construction, and serves
 * each call through a new IniFile on that path. Only the two names are held between calls. Reads
 * and deletes first check that the file exists, while writes go straight to load, change and save.
 */
#include "platform/system/user_registry_key.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "platform/system/ini_file.h"

UserRegistryKey::UserRegistryKey(const QString& keyName) : m_keyName(keyName), m_fileName(fileNameForKey(keyName))
{ }

QString UserRegistryKey::fileNameForKey(const QString& keyName)
{
    // Both slash styles separate parts, and leading, trailing or doubled separators vanish with
    // the empty parts.
    QStringList parts =
        QString(keyName).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    // Only a leading "Software" is dropped, in any letter case; deeper down it stays a folder.
    if (!parts.isEmpty() && parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    // Nothing in a key name may climb out of the configuration folder.
    for (QString& part : parts) {
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            part = QLatin1Char('_');
    }
    // An empty name, or "Software" alone, leaves no parts and becomes "_.ini".
    if (parts.isEmpty())
        parts.append(QStringLiteral("_"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder + QLatin1Char('/') + parts.join(QLatin1Char('/')) + QLatin1String(".ini");
}

bool UserRegistryKey::exists() const
{
    return QFileInfo::exists(m_fileName);
}

bool UserRegistryKey::valueExists(const QString& name, const QString& subKey) const
{
    return exists() && IniFile(m_fileName).valueExists(subKey, name);
}

QString UserRegistryKey::readString(const QString& name, const QString& defaultValue, const QString& subKey) const
{
    if (!exists())
        return defaultValue;
    return IniFile(m_fileName).readString(subKey, name, defaultValue);
}

int UserRegistryKey::readInteger(const QString& name, int defaultValue, const QString& subKey) const
{
    if (!exists())
        return defaultValue;
    return IniFile(m_fileName).readInteger(subKey, name, defaultValue);
}

void UserRegistryKey::writeString(const QString& name, const QString& value, const QString& subKey)
{
    IniFile file(m_fileName);
    file.writeString(subKey, name, value);
    file.save(true);
}

void UserRegistryKey::writeInteger(const QString& name, int value, const QString& subKey)
{
    // Integers are stored as decimal text, so readString can read them too.
    writeString(name, QString::number(value), subKey);
}

void UserRegistryKey::deleteValue(const QString& name, const QString& subKey)
{
    // Returning before save() keeps a delete from creating the missing key.
    if (!exists())
        return;
    IniFile file(m_fileName);
    file.deleteKey(subKey, name);
    file.save();
}
