// The About box of Help, About: the program's name, release and file date,
// copyright, program folder and database provider (and in the web edition
// the user's permissions).  Shown modally; it fills itself when shown.
//
//     TfrmAboutBox about(vars, mainWindow);
//     about.exec();
#pragma once

#include <QDialog>
#include <memory>

#include "platform/text/delphi_exception.h"

namespace Ui {
class TfrmAboutBox;
}
class TVM_Vars;

// Raised on purpose by a double click on the program's name in the About
// box; it travels like any error nobody handled.
class EOrselShowOffException : public Exception
{
public:
    using Exception::Exception;
};

class TfrmAboutBox : public QDialog
{
    Q_OBJECT

public:
    TfrmAboutBox(TVM_Vars& vars, QWidget* parent = nullptr);
    ~TfrmAboutBox() override;

    // Fills the name and the information lines; an error while filling
    // leaves the box as far as it got.
    void FillContents();
    QString SoftwareName() const;
    QStringList InformationLines() const;
    // A double click on the software name.
    [[noreturn]] void lblSoftwareDblClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmAboutBox> ui;
    TVM_Vars& m_vars;
};
