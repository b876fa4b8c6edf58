/*
 * Picks the update server's address in two steps: a built-in address chosen by the setting and the
 * list's text, which then serves as the default when the override file is read.
 */
#include "update/update_server_address.h"

#include "platform/system/ini_file.h"
#include "update/update_site_settings.h"
#include "update/update_texts.h"

QStringList UpdateServerListItems(int checkTestSiteForUpdates)
{
    if (checkTestSiteForUpdates != 1)
        return {};
    return {kUpdServerTest, kUpdServerMain};
}

QString UpdateServerAddress(const UpdateSiteSettings& site, const IniFile* overrideFile, int checkTestSiteForUpdates,
                            const QString& listText)
{
    const bool listShown = checkTestSiteForUpdates == 1;
    // The list's choice holds: "Main" picked in the list asks the main
    // server, not the test server.
    const bool test = listShown && listText.compare(kUpdServerMain, Qt::CaseInsensitive) != 0;
    const QString builtIn = test ? site.TestAddress() : site.MainAddress();
    if (!overrideFile)
        return builtIn;
    // With the list shown, its text doubles as the section name, so "Test" reads URL from [Test];
    // a section without URL falls back to the built-in address.
    const QString section = listShown ? listText : kUpdServerMain;
    return overrideFile->readString(section, QStringLiteral("URL"), builtIn);
}
