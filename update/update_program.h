// The running VMSoftwareUpdt from its start to its end: creates the program
// state, shows the form, runs the message loop until the form closes and,
// when the form closed after a package to install now was downloaded and
// checked, starts its installation, waits for it and says how it ended.
// The program does not restart the main program.
//
//     UpdateProgram program(messages);
//     return program.Run(QString());   // the executable's folder
#pragma once

#include <QString>

class MessageSink;

class UpdateProgram
{
public:
    explicit UpdateProgram(MessageSink& messages) : m_messages(messages) { }

    // programFolder: the folder to look for the installation first (the
    // settings' program location wins); empty for the executable's.
    // Answers the process's exit status: 0, or 1 when an installation
    // failed or could not start.
    int Run(const QString& programFolder);

private:
    MessageSink& m_messages;
};
