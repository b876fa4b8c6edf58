// The running VMAdmin program from its start to its end: the program state
// with its settings read (its reference databases stay closed: the program
// edits files, it does not report), the ranking database's server modules,
// and the main form "Admin Utility".  Closing the form ends the program.
//
//     VmAdminProgram program(messages, dialogs);
//     program.Start(QString());   // the executable's folder is the program folder
//     program.Run();
//
// `VMAdmin --day-code` prints the administrator's code of the day instead
// (PrintDayCode), for the administrator who keeps the configuration.
#pragma once

#include <QDate>
#include <QString>
#include <memory>

class FileDialogs;
class MessageSink;
class QTextStream;
class TVM_Vars;
class TfrmAdmin;

class VmAdminProgram
{
public:
    VmAdminProgram(MessageSink& messages, FileDialogs& dialogs);
    ~VmAdminProgram();
    VmAdminProgram(const VmAdminProgram&) = delete;
    VmAdminProgram& operator=(const VmAdminProgram&) = delete;

    // programFolder: where the reference files and the configuration lie;
    // empty for the executable's folder.
    void Start(const QString& programFolder);
    // Shows the main form and runs the message loop until it closes.
    void Run();

    TVM_Vars* Vars() const { return m_vars.get(); }
    TfrmAdmin* MainForm() const { return m_form.get(); }

private:
    MessageSink& m_messages;
    FileDialogs& m_dialogs;
    std::unique_ptr<TVM_Vars> m_vars;
    std::unique_ptr<TfrmAdmin> m_form;
};

// The command-line option that prints the code.
inline const QString kDayCodeOption = QStringLiteral("--day-code");
// Writes the code of that day from the configuration of the program folder
// (empty: the executable's) to out; when it is not configured, says why on
// err.  Answers the program's exit status.
int PrintDayCode(const QString& programFolder, const QDate& day, QTextStream& out, QTextStream& err);
