// The list of recently opened databases that the Database menu and the
// start panel offer, newest first.  It lives in the per-user store under the
// settings' registry key (section "TfrmMainApp", value
// "mruFileList.Items"), is read when the main window is created and written
// whenever it changes, so a crash does not lose it.
//
//     RecentFileList recent(settings.RegistryKeyName);
//     recent.Add(fileName);          // to the top, stored at once
#pragma once

#include <QString>
#include <QStringList>

class RecentFileList
{
public:
    // How many files the list keeps.
    static constexpr int MaxItems = 9;

    // Reads the stored list of the key; an empty key name keeps the list in
    // memory only.
    explicit RecentFileList(const QString& registryKeyName);

    const QStringList& Items() const { return m_items; }
    // Puts the file at the top (moving it there when listed) and stores the
    // list; the oldest entries beyond MaxItems drop off.
    void Add(const QString& fileName);
    // Takes the file off the list (letter case as listed) and stores the list.
    void Remove(const QString& fileName);

    static QString SectionName() { return QStringLiteral("TfrmMainApp"); }
    static QString ValueName() { return QStringLiteral("mruFileList.Items"); }

private:
    void store() const;

    QString m_keyName;
    QStringList m_items;
};
