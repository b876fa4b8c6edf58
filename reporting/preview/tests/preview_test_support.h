// What the preview window tests share: a main window that records the
// messages it receives, small PDF documents with a numbered text per page,
// and preview-section lists to match.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QWidget>
#include <memory>

#include "core/ld_preview_list.h"
#include "dataentry/data_entry_child.h"
#include "dataentry/guide_list.h"
#include "reporting/preview/grid_preview_control.h"

// Receives the preview windows' messages in place of the program's main
// window; remembers (message, wParam) in order of arrival.
class RecordingMainWindow : public QWidget
{
public:
    QList<QPair<int, qintptr>> received;

protected:
    bool event(QEvent* event) override;
};

// A Letter-size PDF of that many pages; page n reads "Page n".
QByteArray NumberedPdf(int pages);
// Sections "Section 1" ... one per page, help numbers 100 + n.
std::unique_ptr<TLdPreviewList> NumberedSections(int count);

// The one page of the test grid preview: a grid stand-in to focus.
class TestResultsPage : public TfrmDataEntryChild
{
    Q_OBJECT

public:
    explicit TestResultsPage(QWidget* owner) : TfrmDataEntryChild(owner), grid(new QWidget(this)) { }
    QWidget* GetMainControl() override { return grid; }
    void SetOneTableSize(QObject*, int) override { }
    void SetOneTableProperties(QObject*, int, TNotifyEvent) override { }
    QWidget* grid;
};

// A report kind's grid preview: one page in one category.
class TestGridPreview : public TfrmGridPreviewControl
{
    Q_OBJECT

public:
    TestGridPreview(QWidget* owner, int height, int width) : TfrmGridPreviewControl(owner, height, width)
    {
        Logic().SetGuideType(6); // starts at its first entry
    }
    void CreateGuideClass() override
    {
        TfrmGridPreviewControl::CreateGuideClass();
        const int category = AddCategory(QStringLiteral("Results"), Qt::white, Qt::white);
        Guide()->SetOneForm(0, 0, QStringLiteral("Rank Matrix"), category, FormClass<TestResultsPage>(), 0, QString());
    }
    void EnableHostActions() override
    {
        OutputGuideAction()->setEnabled(true);
        CalculatorAction()->setEnabled(true);
    }
};
