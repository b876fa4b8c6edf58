// VMAdmin's main form "Admin Utility": the settings file as text on "Local
// Settings", a ranking database's information, repair and update on
// "Database", and the code box of the administrator's code of the day.
// The rules are AdminFormLogic's; the form owns the open database file
// object and runs the driver picker and the update dialog.
//
//     TfrmAdmin form(vars, messages, dialogs, AdminDayCode::FromFile(...));
//     form.show();
#pragma once

#include <QDialog>
#include <memory>

#include "admin/admin_form_logic.h"

namespace Ui {
class TfrmAdmin;
}
class FileDialogs;
class QAbstractButton;
class MessageSink;
class TVM_Vars;
class TVmLocalDatabaseFile;
class VmVarsRankingDbState;

class TfrmAdmin : public QDialog, private AdminFormView
{
    Q_OBJECT

public:
    TfrmAdmin(TVM_Vars& vars, MessageSink& messages, FileDialogs& dialogs, AdminDayCode dayCode,
              QWidget* parent = nullptr);
    ~TfrmAdmin() override;

    AdminFormLogic& Logic() { return *FLogic; }
    TVmLocalDatabaseFile& SourceFile() { return *FSourceFile; }

private:
    // AdminFormView
    void SetButtonVisible(Button button, bool visible) override;
    void SetButtonEnabled(Button button, bool enabled) override;
    void ShowFirstPage() override;
    void SetSettingsFileName(const QString& fileName) override;
    QStringList SettingsLines() const override;
    void SetSettingsLines(const QStringList& lines) override;
    void SetSettingsReadOnly(bool readOnly) override;
    bool PickDBProvider(QStringList& lines) override;
    QString DatabaseFileName() const override;
    void SetDatabaseFileName(const QString& fileName) override;
    void SetFileInformation(const QStringList& lines) override;
    void UpdateDatabase(const QString& fileName) override;

    QAbstractButton* button(Button which) const;
    void edtTodayIsEdited(const QString& text);

    std::unique_ptr<Ui::TfrmAdmin> ui;
    TVM_Vars& FVars;
    MessageSink& FMessages;
    FileDialogs& FDialogs;
    std::unique_ptr<VmVarsRankingDbState> FState;
    std::unique_ptr<TVmLocalDatabaseFile> FSourceFile;
    std::unique_ptr<AdminFormLogic> FLogic;
};
