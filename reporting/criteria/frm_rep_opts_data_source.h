// The data-source page: the kind of farm data a report works on (analyses,
// projections, commercial borrower analyses), as far as the open ranking
// database holds it.  The stress and summary hosts, and the whole-farm grid
// of the Quorvane edition, show it first; the choice filters the years the
// criteria page after it offers.  The choices are read once, when the page
// is created.
#pragma once

#include <memory>

#include "reporting/criteria/criteria_choices.h"
#include "reporting/criteria/frm_rep_opts_criteria.h"

class QButtonGroup;
namespace Ui {
class TfrmRepOpts_DataSource;
}

class TfrmRepOpts_DataSource : public TfrmRepOptsCriteria
{
    Q_OBJECT

public:
    explicit TfrmRepOpts_DataSource(QWidget* AOwner = nullptr);
    ~TfrmRepOpts_DataSource() override;

    QWidget* GetMainControl() override;
    void SetOneTableProperties(QObject*, int, TNotifyEvent) override { }
    // Centres the choices (and the hidden label) in their panels.
    void SetOneTableSize(QObject* Sender, int iWhichTable) override;
    void BeforeShow() override;
    void BeforeClose() override;
    // Agrees only once a kind of data is chosen.
    bool BeforeCloseQuery() override;
    // The page gets its size after its first show: centre again then.
    void resizeEvent(QResizeEvent* event) override;

    const DataSourceChoices& Choices() const { return m_choices; }
    // The chosen item; -1 when none.
    int SelectedIndex() const;
    void SetSelectedIndex(int Index);

protected:
    void rgSourceOfDataClick();

private:
    std::unique_ptr<Ui::TfrmRepOpts_DataSource> ui;
    QButtonGroup* m_sources = nullptr;
    DataSourceChoices m_choices;
};
