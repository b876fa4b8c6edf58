// The tool bars of the preview windows and of the report option hosts.  The
// main window docks them (AssignChildToolbars); their buttons talk to the
// main window by message:
//
//   TfrmToolBarPreview        "Return to Input" posts PM_DATAENTRY; "Zoom In" /
//                             "Zoom Out" send PM_ZOOMIN / PM_ZOOMOUT to the
//                             active child window (the PDF preview).
//   TfrmToolBarStressPreview  "Preview" posts DEM_PREVIEW 1 (print preview of
//                             the results already computed), "Return to
//                             Input" posts PM_DATAENTRY (grid previews).
//   TfrmToolbarReportOptions  "Preview" sends DEM_PREVIEW 0 (save, calculate,
//                             preview) from the benchmark and Marbel hosts.
//
// Posted messages reach the main window only after the click has returned,
// so the window that owns the button may be released by the handler.
#pragma once

#include <QToolBar>
#include <QToolButton>

#include "dataentry/custom_toolbar.h"

// The tool bar form with named buttons on its bars; the base of the three.
class TfrmPreviewToolbarBase : public TfrmCustomToolbar
{
    Q_OBJECT

public:
    explicit TfrmPreviewToolbarBase(QObject* mainWindow);
    ~TfrmPreviewToolbarBase() override;

    void BuildToolbarList() override;
    // The buttons send their messages themselves.
    void AttachButtonActions(const QList<QAction*>&) override { }
    QToolButton* ButtonNamed(const QString& name) const;

protected:
    QToolBar* AddToolbar(const QString& name);
    QToolButton* AddButton(QToolBar* bar, const QString& name, const QString& caption, const QString& hint);
    // The active child window of the main window, nullptr without one.
    QWidget* ActiveChildWindow() const;

    QList<QPointer<QToolBar>> m_bars;
};

class TfrmToolBarPreview : public TfrmPreviewToolbarBase
{
    Q_OBJECT

public:
    explicit TfrmToolBarPreview(QObject* mainWindow);
    QToolBar* tlbPreview = nullptr;
    QToolBar* tlbZoom = nullptr;
};

class TfrmToolBarStressPreview : public TfrmPreviewToolbarBase
{
    Q_OBJECT

public:
    explicit TfrmToolBarStressPreview(QObject* mainWindow);
    QToolBar* tlbGridPreview = nullptr;
};

class TfrmToolbarReportOptions : public TfrmPreviewToolbarBase
{
    Q_OBJECT

public:
    explicit TfrmToolbarReportOptions(QObject* mainWindow);
    QToolBar* tlbReportOptions = nullptr;
};
