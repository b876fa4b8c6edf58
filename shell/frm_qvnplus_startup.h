// The progress form of the web edition's start-up and the worker thread
// that runs the start-up behind it.  The main window shows the form once,
// right after it is shown itself; the form starts the worker, shows each
// step as the worker announces it and closes itself when the run ended
// well.  After a failure it shows the details and an OK button and stays
// until the user presses it; the caller then reads QvnplusStartupFailed:
//
//     TfrmQvnplusStartup form(vars, messages, mainWindow);
//     form.Execute(ranking, setup, masterLists, centralOptions);
//     if (vars.QvnplusStartupFailed()) ... close the main window ...
//
// The worker talks to the form only through calls that wait until the
// form's thread has handled them, so it never touches a widget; the GUI
// thread meanwhile only runs the form's modal loop.
#pragma once

#include <QDialog>
#include <QThread>
#include <memory>

class MessageSink;
class TdmLdSetFileClient;
class TdmVelmorDbClient;
class TdmVmCentralOptsClient;
class TdmVmMstFileClient;
class TVM_Vars;

namespace Ui {
class TfrmQvnplusStartup;
}

// What the form shows for a step code: a status text (the bar then moves
// on), a detail line, or neither; advanceOnly moves the bar alone.
struct QvnplusStepDisplay
{
    QString status;
    QString detail;
    bool advanceOnly = false;
};
QvnplusStepDisplay QvnplusStepDisplayOf(int code, const QString& serverAddress);

class TfrmQvnplusStartup : public QDialog
{
    Q_OBJECT

public:
    TfrmQvnplusStartup(TVM_Vars& vars, MessageSink& messages, QWidget* parent = nullptr);
    ~TfrmQvnplusStartup() override;

    // Runs the start-up in its worker while the form is shown modally;
    // answers whether the form closed with OK (also after a failure: read
    // QvnplusStartupFailed of the program state).
    bool Execute(TdmVelmorDbClient* VelmorFileTables, TdmLdSetFileClient* MasterSetupDB,
                 TdmVmMstFileClient* MasterFileTables, TdmVmCentralOptsClient* VmCentralOptsDB);

    // The worker's three messages.
    void WMInitLdplusInt(int code);
    void WMInitLdplusStr(const QString& text);
    void WMInitLdplusDetailStr(const QString& text, bool advance);

    void UpdateStatusLabel(const QString& sMessage, bool IncProgressBar);
    void btnShowDetailsClick();
    void btnOkClick();
    void AllDone();

    QString StatusText() const;
    QString DetailsText() const;
    bool DetailsShown() const { return bShowingDetails; }
    bool OkShown() const;
    int Position() const;

private:
    std::unique_ptr<Ui::TfrmQvnplusStartup> ui;
    TVM_Vars& m_vars;
    MessageSink& m_messages;
    bool bShowingDetails = false;
};

// The worker: runs the start-up on its own thread, passing the progress to
// the form and waiting while the form handles it.  The end code is its last
// message, so the form's modal loop ends only after the worker let go of
// everything it fills.
class TQvnplusStartUpThread : public QThread
{
    Q_OBJECT

public:
    TQvnplusStartUpThread(TfrmQvnplusStartup& form, TVM_Vars& vars, MessageSink& messages,
                          TdmVelmorDbClient& VelmorFileTables, TdmLdSetFileClient& MasterSetupDB,
                          TdmVmMstFileClient& MasterFileTables, TdmVmCentralOptsClient& VmCentralOptsDB);

protected:
    void run() override;

private:
    TfrmQvnplusStartup& m_form;
    TVM_Vars& m_vars;
    MessageSink& m_messages;
    TdmVelmorDbClient& m_ranking;
    TdmLdSetFileClient& m_setup;
    TdmVmMstFileClient& m_masterLists;
    TdmVmCentralOptsClient& m_centralOptions;
};
