// The options dialog's General page: the default database folder, the
// farm-data folders and the automatic farm-file scan (GeneralOptionsLogic).
#pragma once

#include <memory>

#include "shell/frm_options_vm_detail.h"
#include "shell/general_options_logic.h"

namespace Ui {
class TfrmOptionsDetailVMGeneral;
}

// The edits live in m_logic, so IsModified asks it and the base's FModified plays no part on this
// page.
class TfrmOptionsDetailVMGeneral : public TfrmOptionsVMDetail
{
    Q_OBJECT

public:
    // Environment.Settings must not be null: the constructor dereferences it to build m_logic.
    TfrmOptionsDetailVMGeneral(const OptionsPageEnvironment& Environment, QWidget* parent = nullptr);
    ~TfrmOptionsDetailVMGeneral() override;

    static QString Title();
    void SetReadOnlyControls() override;
    void BeforeShow() override;
    bool ValidateChanges() override;
    bool ApplyChanges() override;
    void CancelChanges() override;
    bool IsModified() const override { return m_logic.Modified(); }
    int HelpContext() const override;

    GeneralOptionsLogic& Logic() { return m_logic; }

private:
    void showLogic();
    void browseDatabaseFolder();
    void addFolder();
    void deleteFolder();

    // Points to a type only declared in this header, so the destructor is defined in the .cpp,
    // where the type is complete.
    std::unique_ptr<Ui::TfrmOptionsDetailVMGeneral> ui;
    GeneralOptionsLogic m_logic;
};
