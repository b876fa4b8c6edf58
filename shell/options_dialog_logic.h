// The rules of the options dialog apart from its widgets: which pages its
// tree offers (by edition and whether a database is open), leaving a page
// with unsaved changes, OK, Cancel and closing.  The dialog forwards the
// user's choices here; the pages (OptionsPage) carry their own rules.
//
//     OptionsDialogLogic logic(view, messages, {thisIsVelmor, database != nullptr});
//     logic.SetOnOk([&] { database->VelmorFileTables()->SavedOptions().SetReportControlData(vars.RepControlData); });
//     logic.Execute();               // menu state 5, pages built, first selected
//     logic.Select(2);               // False: the user stayed on the page
//     logic.Ok();                    // validates every page, then applies every page
//
// OK applies nothing unless every created page validates, so a refused
// page no longer leaves the others half saved.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class MessageSink;

// What the dialog asks of a page.
class OptionsPage
{
public:
    virtual ~OptionsPage() = default;
    // Fills the controls from the stores; the page is unmodified after.
    virtual void BeforeShow() = 0;
    // True when the page's entries may be applied; says why not.
    virtual bool ValidateChanges() = 0;
    // Stores the page's changes; False (the reason shown) when that failed.
    virtual bool ApplyChanges() = 0;
    // Forgets the page's changes and undoes what it wrote into memory.
    virtual void CancelChanges() = 0;
    virtual bool IsModified() const = 0;
    virtual int HelpContext() const = 0;
    // The page may be left without asking.
    bool CloseQuery() { return ValidateChanges() && !IsModified(); }
};

enum class OptionsPageKind { General, UserLogo, RankControls, SummControls, NeedsOpenFile };

struct OptionsContext
{
    bool ThisIsVelmor = false;
    bool HasDatabase = false;
};

struct OptionsNode
{
    QString Text;
    OptionsPageKind Kind = OptionsPageKind::General;
    // Created on first selection; owned by the dialog.
    OptionsPage* Page = nullptr;
};

// The tree's entries: "General" first, the others by their text, letter
// case ignored.  Without a database the report control entries stand for
// pages that only say a file must be open.
QList<OptionsNode> OptionsTreeNodes(const OptionsContext& Context);

class OptionsDialogView
{
public:
    virtual ~OptionsDialogView() = default;
    // A new page of that kind, in the page area, hidden.
    virtual OptionsPage* CreatePage(OptionsPageKind Kind, const QString& Title) = 0;
    virtual void ShowPage(OptionsPage* Page) = 0;
    virtual void HidePage(OptionsPage* Page) = 0;
    virtual void SelectTreeNode(int Node) = 0;
    virtual void SetHelpContext(int HelpContext) = 0;
    // WM_SETMENUPROP to the main window.
    virtual void SendMenuState(int State) = 0;
    virtual void CloseWindow() = 0;
    // Releases the setup database's in-use lock.
    virtual void UnlockSetupDB() = 0;
};

class OptionsDialogLogic
{
public:
    OptionsDialogLogic(OptionsDialogView& View, MessageSink& Messages, const OptionsContext& Context);

    // After a successful OK with a database: the report control data of the
    // program is refreshed from the database's row.
    void SetOnOk(std::function<void()> Refresh) { m_onOk = std::move(Refresh); }

    void Execute();
    // Leaves the shown page (asking when it has unsaved changes) and shows
    // the node's page; False when the user chose to stay.
    bool Select(int Node);
    // True when the dialog closed.
    bool Ok();
    void Cancel();
    // The window closes (after OK or Cancel, or by its close box, which
    // counts as Cancel).
    void Closing();

    const QList<OptionsNode>& Nodes() const { return m_nodes; }
    int CurrentNode() const { return m_current; }
    OptionsPage* ShownPage() const;
    bool Closed() const { return m_closed; }

private:
    // Pages in the order they were made.
    QList<OptionsPage*> createdPages() const;

    OptionsDialogView& m_view;
    MessageSink& m_messages;
    OptionsContext m_context;
    std::function<void()> m_onOk;
    QList<OptionsNode> m_nodes;
    QList<OptionsPage*> m_creationOrder;
    int m_current = -1;
    bool m_finished = false;
    bool m_closed = false;
};
