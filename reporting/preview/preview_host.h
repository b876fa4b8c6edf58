// The common part of the two preview windows (the PDF preview and the grid
// preview): a host window whose View menu holds "&Output Guide", which
// switches the guide beside the result and remembers the choice in the
// settings, and "&Calculator"; the guide position as the position the main
// window remembers between previews; Before/AfterShow around showing.
//
//     preview->SetPreviewFormNumber(remembered);   // ignored unless 0 < n < buttons
//     ...
//     remembered = preview->GetPreviewFormNumber();
#pragma once

#include <QMenu>
#include <memory>

#include "dataentry/custom_control.h"

class QAction;

class TfrmPreviewHost : public TfrmCustomControl
{
    Q_OBJECT

public:
    TfrmPreviewHost(QWidget* AOwner, int iMainHeight, int iMainWidth);
    ~TfrmPreviewHost() override;

    // The guide position shown.
    int GetPreviewFormNumber() const { return CurrentFormNumber(); }
    // Moves the guide to iPosition when 0 < iPosition < the number of guide
    // buttons; answers whether it did.
    virtual bool SetPreviewFormNumber(int iPosition);

    // The main window shows, then calls these around the show.
    virtual void BeforeShow() { FLogic->BeforeShow(); }
    virtual void AfterShow() { FLogic->AfterShow(); }

    // The View menu the main window shows while the preview is active.
    QMenu* ViewMenu() const { return mnuView.get(); }
    QAction* OutputGuideAction() const { return acViewOutputGuide; }
    QAction* CalculatorAction() const { return acViewCalc; }
    // The settings' "ShowOutputGuide" (off without settings).
    static bool ShowOutputGuide();

    // "&Output Guide": inverts and stores the setting, opens or closes the guide.
    void acViewOutputGuideExecute();
    // "&Calculator": the main window opens it.
    void acViewCalcExecute();

    void CreateGuideClass() override { }

protected:
    bool HandleWindowMessage(int Message, qintptr WParam, qintptr LParam) override;

    std::unique_ptr<QMenu> mnuView;
    QAction* acViewOutputGuide = nullptr;
    QAction* acViewCalc = nullptr;
};
