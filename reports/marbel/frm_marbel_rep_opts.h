// The Marbel option window's own pages: the report selection of the
// whole-farm, crop and livestock sets, and the single pages of the
// database-information reports (data sources, error check, enterprise
// instances, special-sort instances).  A page writes its controls into the
// options only when the user changed one since it was shown, and then tells
// the window its options are modified; every page that stores a change
// makes the year list's data source the analyses' again.  Each page's
// controls are laid out in its own .ui file (frm_marbel_rep_opts_*.ui).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/vm_decl.h"
#include "dataentry/vm_data_entry_child.h"
#include "reports/marbel/marbel_report_options.h"

namespace Ui {
class TfrmMarbelRepOpts_Reports;
class TfrmMarbelRepOpts_DataSource;
class TfrmMarbelRepOpts_ErrorCheck;
class TfrmMarbelRepOpts_EntInst;
class TfrmMarbelRepOpts_SpSortInst;
} // namespace Ui

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class TdmVelmorDbClient;
class TVmLocalDatabaseFile;
class TVmMarbelRepModule;

// The ranking client's option records as one set (of the rank options the
// fields a Marbel run reads), and back.
void GetMarbelOptionSet(const TdmVelmorDbClient& Client, TMarbelOptionSet& Set);
void PutMarbelOptionSet(TdmVelmorDbClient& Client, const TMarbelOptionSet& Set);
// A farm-ID field's number; 0 when it holds none.
int MarbelFarmIdOf(const QString& Text);

class TMarbelRepOptsPage : public TfrmVmDataEntryChild
{
    Q_OBJECT

public:
    using TfrmVmDataEntryChild::TfrmVmDataEntryChild;
    QSet<int> GetMenuEnabled() const override { return {}; }
    QSet<int> GetMenuDisabled() const override;
    void SetOneTableProperties(QObject*, int, TNotifyEvent) override { }
    // The controls centred across the page.
    void SetOneTableSize(QObject* Sender, int iWhichTable) override;
    void BeforeShow() override;
    void BeforeClose() override;

    bool bSomethingChanged = false;

protected:
    // The page's controls from the options, and back (only after a change).
    virtual void ShowOptions(TdmVelmorDbClient& Client, int ReportType) = 0;
    virtual void StoreOptions(TdmVelmorDbClient& Client, int ReportType) = 0;
    void changed() { bSomethingChanged = true; }
    TVmLocalDatabaseFile* database();
    TVmMarbelRepModule* marbelModule();
    void resizeEvent(QResizeEvent* event) override;
    // The box that holds the controls (made by makeContent, filled from
    // the page's .ui file); centred when the page is sized.
    QWidget* makeContent();
    QWidget* content = nullptr;

private:
    QScrollArea* m_scroll = nullptr;
};

class TfrmMarbelRepOpts_Reports : public TMarbelRepOptsPage
{
    Q_OBJECT

public:
    explicit TfrmMarbelRepOpts_Reports(QWidget* AOwner = nullptr);
    ~TfrmMarbelRepOpts_Reports() override;
    QWidget* GetMainControl() override;
    // Fills the list from the kind's report list (once the page has its host).
    void FillReportList();

    // The form's controls that the window's tests drive.
    QListWidget* chklstReports = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnClearAll = nullptr;
    QCheckBox* chkbxPreOrder = nullptr;
    QCheckBox* chkbxShowAllExp = nullptr;
    // The item objects, by the index each item carries.
    std::vector<TEnterprisePickObj> items;

protected:
    void ShowOptions(TdmVelmorDbClient& Client, int ReportType) override;
    void StoreOptions(TdmVelmorDbClient& Client, int ReportType) override;

private:
    void checkAll(bool on);

    std::unique_ptr<Ui::TfrmMarbelRepOpts_Reports> ui;
    bool m_filled = false;
};

class TfrmMarbelRepOpts_DataSource : public TMarbelRepOptsPage
{
    Q_OBJECT

public:
    explicit TfrmMarbelRepOpts_DataSource(QWidget* AOwner = nullptr);
    ~TfrmMarbelRepOpts_DataSource() override;
    QWidget* GetMainControl() override;

protected:
    void ShowOptions(TdmVelmorDbClient&, int) override { }
    void StoreOptions(TdmVelmorDbClient&, int) override { }

private:
    std::unique_ptr<Ui::TfrmMarbelRepOpts_DataSource> ui;
};

class TfrmMarbelRepOpts_ErrorCheck : public TMarbelRepOptsPage
{
    Q_OBJECT

public:
    explicit TfrmMarbelRepOpts_ErrorCheck(QWidget* AOwner = nullptr);
    ~TfrmMarbelRepOpts_ErrorCheck() override;
    QWidget* GetMainControl() override;

    // The check boxes in screen order; the last is the hidden $1-value box.
    std::array<QCheckBox*, 18> checkBoxes{};
    // The form's controls that the window's tests drive.
    QSpinBox* spnedtReportYear = nullptr;
    QCheckBox* chkbxShowNames = nullptr;
    QPushButton* btnSelectAll = nullptr;

protected:
    void ShowOptions(TdmVelmorDbClient& Client, int ReportType) override;
    void StoreOptions(TdmVelmorDbClient& Client, int ReportType) override;

private:
    void showValues(const TErrorCheckPageValues& values);
    TErrorCheckPageValues values() const;
    void hideForLenders();

    std::unique_ptr<Ui::TfrmMarbelRepOpts_ErrorCheck> ui;
};

class TfrmMarbelRepOpts_EntInst : public TMarbelRepOptsPage
{
    Q_OBJECT

public:
    explicit TfrmMarbelRepOpts_EntInst(QWidget* AOwner = nullptr);
    ~TfrmMarbelRepOpts_EntInst() override;
    QWidget* GetMainControl() override;

    // The form's controls that the window's tests drive.
    QRadioButton* rbtnOneCrop = nullptr;
    QComboBox* cbxSelectCrop = nullptr;
    QComboBox* cbxCrossTabItem = nullptr;

protected:
    void ShowOptions(TdmVelmorDbClient& Client, int ReportType) override;
    void StoreOptions(TdmVelmorDbClient& Client, int ReportType) override;

private:
    std::unique_ptr<Ui::TfrmMarbelRepOpts_EntInst> ui;
};

class TfrmMarbelRepOpts_SpSortInst : public TMarbelRepOptsPage
{
    Q_OBJECT

public:
    explicit TfrmMarbelRepOpts_SpSortInst(QWidget* AOwner = nullptr);
    ~TfrmMarbelRepOpts_SpSortInst() override;
    QWidget* GetMainControl() override;

    // The form's controls that the window's tests drive.
    QSpinBox* spnedtReportYear = nullptr;
    QCheckBox* chkbxShowNames = nullptr;

protected:
    void ShowOptions(TdmVelmorDbClient& Client, int ReportType) override;
    void StoreOptions(TdmVelmorDbClient& Client, int ReportType) override;

private:
    std::unique_ptr<Ui::TfrmMarbelRepOpts_SpSortInst> ui;
};
