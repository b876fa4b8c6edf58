// The database send dialog ("Send Velmor Database"): the file to send
// (the open database by default), a message, whether to encipher, and an
// address that replaces the settings' one.  OK checks what the send needs
// and keeps the dialog open with a message otherwise; then the file and
// the crash logs go to the support service (DatabaseSender).
//
//     TfrmSendFile send(settings, messages, parent);
//     send.Execute(database ? database->FileName() : QString());
#pragma once

#include <QDialog>
#include <memory>

#include "rankingdb/tools/database_send.h"

namespace Ui {
class TfrmSendFile;
}

class MessageSink;
class TVMProgramSettings;

class TfrmSendFile : public QDialog
{
    Q_OBJECT

public:
    TfrmSendFile(TVMProgramSettings& settings, MessageSink& messages, QWidget* parent = nullptr);
    ~TfrmSendFile() override;

    // Shows the dialog with the file box set and sends when it closes
    // with OK.
    void Execute(const QString& FileName);
    void Prepare(const QString& FileName);
    // What the dialog holds, as a request.
    SendFileRequest Request() const;
    // OK: closes the dialog when the checks pass.
    void btnOKClick();
    // The send after OK; failures reach the caller.
    void SendFile();
    // What the send takes from the settings and the installation.
    SendFileSettings SendSettings() const;

    QString MessageText() const;

private:
    void btnFileNameClick();

    std::unique_ptr<Ui::TfrmSendFile> ui;
    TVMProgramSettings& m_settings;
    MessageSink& m_messages;
};
