// Tool bar forms: the objects that make a window's tool bars and bind their
// buttons to the window's actions.  The main window docks the tool bars of
// the active host (AssignChildToolbars); a detail window docks its own.
//
//     auto form = std::make_unique<TfrmToolBarDtlStd>(mainWindow);
//     QList<QToolBar*> bars = form->GetToolbarList();
//     form->AttachButtonActions(actions);   // buttons run the window's actions by name
//
// The form owns its tool bars and frees them with itself, wherever they
// are docked meanwhile.
#pragma once

#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

class TfrmCustomToolbar : public QObject
{
    Q_OBJECT

public:
    // Messages of the pop-up menu go to the main window.
    explicit TfrmCustomToolbar(QObject* mainWindow = nullptr);
    ~TfrmCustomToolbar() override;

    QString Caption() const { return FCaption; }
    // Builds the list and answers it.
    QList<QToolBar*> GetToolbarList();
    virtual void BuildToolbarList() = 0;
    // Binds the buttons to the actions of that list, by action name.
    virtual void AttachButtonActions(const QList<QAction*>& ActionList) = 0;
    QMenu* PreviewMenu() const { return pmPreview; }

protected:
    QList<QPointer<QToolBar>> FToolbarList;
    QPointer<QObject> FMainWindow;
    QString FCaption;
    QMenu* pmPreview;
};

// The standard tool bar of a detail window.
class TfrmToolBarDtlStd : public TfrmCustomToolbar
{
    Q_OBJECT

public:
    explicit TfrmToolBarDtlStd(QObject* mainWindow = nullptr);
    ~TfrmToolBarDtlStd() override;

    void BuildToolbarList() override;
    void AttachButtonActions(const QList<QAction*>& ActionList) override;
    QToolBar* ToolBar1() const { return m_toolBar; }
    QToolButton* ButtonNamed(const QString& name) const;

private:
    QPointer<QToolBar> m_toolBar;
};
