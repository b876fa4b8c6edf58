// Which update server the check asks: the built-in main or test address, or
// an address from the override file "VMSoftwareUpdt.ini" in the program
// folder.  With the settings' CheckTestSiteForUpdates at 1 the user picks
// "Test" or "Main" in the "Connect to" list.
//
//     view.SetServerList(UpdateServerListItems(checkTestSite), ...);
//     const QString url = UpdateServerAddress(site, overrideFile, checkTestSite, listText);
#pragma once

#include <QString>
#include <QStringList>

class IniFile;
struct UpdateSiteSettings;

// "Test" and "Main" when the test server may be chosen (the first is
// selected); none otherwise, and the list stays hidden.
QStringList UpdateServerListItems(int checkTestSiteForUpdates);

// overrideFile: the read override file, nullptr when there is none.
// listText: the list's text (ignored unless checkTestSiteForUpdates is 1).
QString UpdateServerAddress(const UpdateSiteSettings& site, const IniFile* overrideFile, int checkTestSiteForUpdates,
                            const QString& listText);
