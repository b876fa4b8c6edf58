// The per-user store that stands in for a registry key under the current
// user's hive.  One INI file in the user's configuration folder holds one key:
// the key's own values stand before the first section, and each subkey is a
// section named by its path below the key ("TfrmMainApp").  Key names map to
// files by their path below "Software", so "Software\ORSEL\VELMORQVN\2013"
// is "<config>/ORSEL/VELMORQVN/2013.ini".
//
// As with the registry, reading never creates anything: a missing file is a
// missing key and every read gives the caller's default.  Writing creates the
// file and its folders.  Every call opens the file afresh, so two objects
// (or two programs) naming the same key see each other's writes.
#pragma once

#include <QString>
#include <optional>

class UserRegistryKey
{
public:
    explicit UserRegistryKey(const QString& keyName);

    const QString& keyName() const { return m_keyName; }
    // The file that holds the key.
    const QString& fileName() const { return m_fileName; }
    // The file for a key name in the user's configuration folder.
    static QString fileNameForKey(const QString& keyName);

    // Whether the key has been created (the file exists).
    bool exists() const;
    bool valueExists(const QString& name, const QString& subKey = QString()) const;
    // The value as text; the default when the key or the value is missing.
    QString readString(const QString& name, const QString& defaultValue, const QString& subKey = QString()) const;
    // The value as an integer; the default when missing or not an integer.
    int readInteger(const QString& name, int defaultValue, const QString& subKey = QString()) const;

    // Write, creating the key when missing; raise Exception when the file
    // cannot be written.
    void writeString(const QString& name, const QString& value, const QString& subKey = QString());
    void writeInteger(const QString& name, int value, const QString& subKey = QString());
    void deleteValue(const QString& name, const QString& subKey = QString());

private:
    QString m_keyName;
    QString m_fileName;
};
