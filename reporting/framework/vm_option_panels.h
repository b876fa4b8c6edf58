// The parents of the option panels a report kind may place in the print
// dialog or in a preview: TfrmReportOptionsCustomParent for report options
// and TfrmPrintOptsCustomParent for print options.  No report kind of the
// program supplies one, so the print dialog shows none; the parents fix
// what such a panel is given (the database and the output data module)
// and what it answers.  A panel is a borderless 542 x 217 pixel page in the
// report pages' pale background.
//
//     panel->SetInputAndOutput(&database, output);   // done by the module
//     panel->UseWithPrintDialog();
//     panel->SetControlsFromOptions();
//     ... if (panel->CheckMinimumOptions(true)) panel->SetOptionsFromControls();
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class TdmVmCustomOutputClient;
class TVmLocalDatabaseFile;

namespace Ui {
class TfrmReportOptionsCustomParent;
class TfrmPrintOptsCustomParent;
} // namespace Ui

class TfrmReportOptionsCustomParent : public QWidget
{
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void()>;

    explicit TfrmReportOptionsCustomParent(QWidget* parent = nullptr);
    ~TfrmReportOptionsCustomParent() override;

    // Keeps both and forgets the modified event.
    void SetInputAndOutput(TVmLocalDatabaseFile* dmInputClient, TdmVmCustomOutputClient* dmOutputClient);
    virtual void UseWithPrintDialog() { FScreenPreview = false; }
    virtual void UseWithPreview() { FScreenPreview = true; }
    virtual void UseWithDocTemplate(const TNotifyEvent& OnModifiedEvent);
    virtual void UseWithDoc(const TNotifyEvent& OnModifiedEvent);
    // Shows the options; nothing here.
    virtual void SetControlsFromOptions() { }
    // Stamps the database object's last-modified time.
    virtual void SetOptionsFromControls();
    // False when the options are incomplete (telling the user when
    // PromptMessage is set); True here.
    virtual bool CheckMinimumOptions(bool PromptMessage) { return true; }

    bool ScreenPreview() const { return FScreenPreview; }
    const TNotifyEvent& DataEntryOnModifiedEvent() const { return FDataEntryOnModifiedEvent; }

protected:
    TVmLocalDatabaseFile* FInput = nullptr;
    TdmVmCustomOutputClient* FOutput = nullptr;
    bool FScreenPreview = false;
    TNotifyEvent FDataEntryOnModifiedEvent;

private:
    std::unique_ptr<Ui::TfrmReportOptionsCustomParent> ui;
};

class TfrmPrintOptsCustomParent : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmPrintOptsCustomParent(QWidget* parent = nullptr);
    ~TfrmPrintOptsCustomParent() override;

    void SetInputAndOutput(TVmLocalDatabaseFile* dmInputClient, TdmVmCustomOutputClient* dmOutputClient);
    virtual void UseWithPrintDialog() { FScreenPreview = false; }
    virtual void UseWithPreview() { FScreenPreview = true; }
    virtual void UseWithDocTemplate() { FScreenPreview = true; }
    virtual void UseWithDoc() { FScreenPreview = true; }
    virtual void SetControlsFromOptions() { }
    virtual void SetOptionsFromControls() { }
    virtual bool CheckMinimumOptions(bool PromptMessage) { return true; }

    bool ScreenPreview() const { return FScreenPreview; }

protected:
    TVmLocalDatabaseFile* FInput = nullptr;
    TdmVmCustomOutputClient* FOutput = nullptr;
    bool FScreenPreview = false;

private:
    std::unique_ptr<Ui::TfrmPrintOptsCustomParent> ui;
};

// Class references of the two panels.
using TfrmReportOptionsCustomParentClass = std::function<std::unique_ptr<TfrmReportOptionsCustomParent>()>;
using TfrmPrintOptsCustomParentClass = std::function<std::unique_ptr<TfrmPrintOptsCustomParent>()>;
