// The rules of the database driver picker ("Drivers") apart from its
// widgets: which drivers it offers, the test of a driver against the
// ranking-database template of the program folder, and when a choice may be
// taken.  The dialog writes the choice into the settings text
// (SetDBProviderLine, settings_text.h).
//
//     PickDBProviderLogic logic(messages, programFolder + "VelmorDB.MST");
//     list->addItems(PickDBProviderLogic::ProviderNames());
//     logic.TestDriver(selected);   // "Test Driver"
#pragma once

#include <QString>
#include <QStringList>

class MessageSink;

class PickDBProviderLogic
{
public:
    PickDBProviderLogic(MessageSink& messages, QString templateFile);

    // The provider name the settings have always carried for the embedded
    // engine, then every Qt SQL driver this machine has.
    static QStringList ProviderNames();
    // "Use Selected Driver" ends the dialog only with a driver selected.
    static bool CanUse(const QString& selected) { return !selected.isEmpty(); }

    // "Test Driver": the template opened through the selected driver; the
    // result in a message box.  Empty: none selected.
    void TestDriver(const QString& selected);

private:
    MessageSink& m_messages;
    QString m_templateFile;
};
