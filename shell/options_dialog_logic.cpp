/*
 * Drives the options dialog through a view interface, so its rules run without widgets. Execute
 * builds the tree entries and selects the first; Select creates each page on its first visit and
 * keeps it in its node. Ok and Cancel work on the created pages only, then ask the view to close.
 * The window must call Closing whichever way it goes, because that is where the setup database is
 * unlocked and the main menu state is put back.
 */
#include "shell/options_dialog_logic.h"

#include <algorithm>

#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "shell/main_menu_states.h"
#include "shell/main_tabs_texts.h"

QList<OptionsNode> OptionsTreeNodes(const OptionsContext& Context)
{
    QList<OptionsNode> nodes;
    nodes.append({LdTranslate(kPageGeneral), OptionsPageKind::General, nullptr});
    if (!Context.ThisIsVelmor)
        nodes.append({LdTranslate(kPageUserLogo), OptionsPageKind::UserLogo, nullptr});
    if (Context.HasDatabase) {
        nodes.append({LdTranslate(kPageRankControls), OptionsPageKind::RankControls, nullptr});
        nodes.append({LdTranslate(kPageSummControls), OptionsPageKind::SummControls, nullptr});
    } else {
        nodes.append({LdTranslate(kPageRankControls), OptionsPageKind::NeedsOpenFile, nullptr});
        nodes.append({LdTranslate(kPageSummControls), OptionsPageKind::NeedsOpenFile, nullptr});
    }
    // Sorting starts at the second entry, which keeps General on top; the list always holds that
    // entry, so begin() + 1 is valid.
    std::stable_sort(nodes.begin() + 1, nodes.end(), [](const OptionsNode& a, const OptionsNode& b) {
        return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0;
    });
    return nodes;
}

OptionsDialogLogic::OptionsDialogLogic(OptionsDialogView& View, MessageSink& Messages, const OptionsContext& Context)
    : m_view(View), m_messages(Messages), m_context(Context)
{ }

void OptionsDialogLogic::Execute()
{
    m_view.SendMenuState(MainMenuState::OptionsDialog);
    m_nodes = OptionsTreeNodes(m_context);
    if (!m_nodes.isEmpty()) {
        m_view.SelectTreeNode(0);
        Select(0);
    }
}

OptionsPage* OptionsDialogLogic::ShownPage() const
{
    // The index is -1 until the first selection. Select stores the page in its node before it
    // moves the index, so a current node has a page.
    return m_current >= 0 ? m_nodes[m_current].Page : nullptr;
}

bool OptionsDialogLogic::Select(int Node)
{
    // Choosing the shown node again succeeds without running BeforeShow, which would refill the
    // controls over the user's unsaved entries.
    if (Node < 0 || Node >= m_nodes.size() || Node == m_current)
        return Node == m_current;
    // CloseQuery also fails on entries that don't validate, so the question can appear for an
    // invalid page as well as for a modified one.
    if (OptionsPage* shown = ShownPage(); shown && !shown->CloseQuery()) {
        const QString title = m_nodes[m_current].Text;
        const MessageButton answer =
            m_messages.show(MessageKind::Question, Format(LdTranslate(kPageSettingsChanged), {title}),
                            MessageButton::Ok | MessageButton::Cancel | MessageButton::Retry);
        if (answer == MessageButton::Ok) {
            if (!shown->ApplyChanges())
                return false;
        } else if (answer == MessageButton::Cancel) {
            shown->CancelChanges();
        } else {
            // Retry, like any answer other than OK and Cancel, keeps the user on the page.
            return false;
        }
    }
    if (OptionsPage* shown = ShownPage())
        m_view.HidePage(shown);
    OptionsNode& node = m_nodes[Node];
    if (!node.Page) {
        node.Page = m_view.CreatePage(node.Kind, node.Text);
        m_creationOrder << node.Page;
    }
    m_current = Node;
    // Runs at every showing, not just after creation, so a revisited page shows what the stores
    // hold now.
    node.Page->BeforeShow();
    m_view.SetHelpContext(node.Page->HelpContext());
    m_view.ShowPage(node.Page);
    return true;
}

QList<OptionsPage*> OptionsDialogLogic::createdPages() const
{
    return m_creationOrder;
}

bool OptionsDialogLogic::Ok()
{
    const QList<OptionsPage*> pages = createdPages();
    for (OptionsPage* page : pages) {
        if (!page->ValidateChanges())
            return false;
    }
    for (OptionsPage* page : pages) {
        if (!page->ApplyChanges())
            return false;
    }
    if (m_context.HasDatabase && m_onOk)
        m_onOk();
    // Set before CloseWindow, because Closing may run inside that call and would otherwise cancel
    // the changes just applied.
    m_finished = true;
    m_view.CloseWindow();
    return true;
}

void OptionsDialogLogic::Cancel()
{
    for (OptionsPage* page : createdPages())
        page->CancelChanges();
    m_finished = true;
    m_view.CloseWindow();
}

void OptionsDialogLogic::Closing()
{
    // A second close must not release the lock or send the menu state again.
    if (m_closed)
        return;
    // Neither Ok nor Cancel has completed, so the window was closed another way and the pages
    // still have to drop their changes.
    if (!m_finished) {
        for (OptionsPage* page : createdPages())
            page->CancelChanges();
    }
    m_closed = true;
    if (OptionsPage* shown = ShownPage())
        m_view.HidePage(shown);
    m_view.UnlockSetupDB();
    m_view.SendMenuState(m_context.HasDatabase ? MainMenuState::DatabaseOpen : MainMenuState::NoDatabase);
}
