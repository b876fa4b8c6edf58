// The base of the options dialog's pages: a borderless page in the dialog's
// page area that keeps the open database (if any), whether it is read-only
// and whether the user changed it.  Pages override what they do on showing,
// validating, applying and cancelling; the base answers "nothing to do".
#pragma once

#include <QWidget>
#include <functional>

#include "shell/options_dialog_logic.h"

class FileDialogs;
class MessageSink;
class TVMProgramSettings;
class TVmLocalDatabaseFile;

// What the pages use of the program.
struct OptionsPageEnvironment
{
    TVMProgramSettings* Settings = nullptr;
    MessageSink* Messages = nullptr;
    FileDialogs* Dialogs = nullptr;
    bool ThisIsVelmor = false;
    // The folder-picking dialog: title and start folder; empty when the
    // user cancelled.
    std::function<QString(const QString& Title, const QString& StartFolder)> PickFolder;
};

class TfrmOptionsVMDetail : public QWidget, public OptionsPage
{
    Q_OBJECT

public:
    TfrmOptionsVMDetail(const OptionsPageEnvironment& Environment, QWidget* parent = nullptr);

    void SetVelmorDatabase(TVmLocalDatabaseFile* Database) { FVelmorDatabase = Database; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    // Disables the page's controls (a read-only page).
    virtual void SetReadOnlyControls() { }

    void BeforeShow() override;
    bool ValidateChanges() override { return true; }
    bool ApplyChanges() override { return true; }
    void CancelChanges() override { }
    bool IsModified() const override { return FModified; }
    int HelpContext() const override { return 0; }

protected:
    const OptionsPageEnvironment& Environment() const { return FEnvironment; }

    TVmLocalDatabaseFile* FVelmorDatabase = nullptr;
    bool FReadOnly = false;
    bool FModified = false;

private:
    OptionsPageEnvironment FEnvironment;
};
