// What the host's rules (HostController) ask of the host window: creating,
// showing and releasing pages, drawing the guide from the controller's
// categories and buttons, the caption and counters, the main window's
// messages, and the hooks a concrete host fills (its guide, loading and
// saving).  TfrmCustomControl implements it; tests give a recording view.
#pragma once

#include <QString>
#include <QtGlobal>

#include "dataentry/data_entry_codes.h"
#include "dataentry/form_class.h"

class HostPage;
class MessageSink;

class HostView
{
public:
    virtual ~HostView() = default;

    // ---- pages
    // A new page of that class owned by the host, docked in the page area
    // with its record tag set and, on a read-only host, made read-only.
    virtual HostPage* CreatePage(TFormClass FormClass, const QString& RecGuid) = 0;
    // Takes a page out of the page area and frees it.
    virtual void ReleasePage(HostPage* Page) = 0;
    // Shows the page in the page area and sizes it.
    virtual void ShowPage(HostPage* Page) = 0;
    virtual void HidePage(HostPage* Page) = 0;
    // Focuses the page (and its main control) when the host is showing.
    virtual void FocusPage(HostPage* Page) = 0;
    // The page area takes the page's own scroll ranges.
    virtual void ApplyPageScrollRanges(HostPage* Page) { }

    // ---- the host window
    // The guide's categories or buttons changed: draw them again.
    virtual void GuideChanged() = 0;
    // Selects the controller's selected button, expands its category and
    // scrolls it into view.
    virtual void GuideSelectionChanged() = 0;
    virtual void SetNavigation(bool NextEnabled, bool PrevEnabled) = 0;
    virtual void SetPageTitles(const QString& Counter, const QString& Header) = 0;
    virtual QString Caption() const = 0;
    virtual void SetCaption(const QString& Caption) = 0;
    virtual void SetHelpContext(int HelpContext) { }
    virtual void SetReturnButton(const QString& Caption) { }
    virtual bool IsShowing() const { return true; }
    virtual void CloseWindow() = 0;
    // Whether the active window is a detail window of this host's pages.
    virtual bool DetailWindowActive() const { return false; }

    // ---- around page changes
    virtual void LockDrawing() { }
    virtual void UnlockDrawing() { }
    virtual void ProcessPendingMessages() { }
    virtual void ShowPleaseWait() { }
    virtual void HidePleaseWait() { }
    virtual void ResizeHost() { }

    // ---- the main window and the user
    virtual qintptr SendToMainWindow(int Message, qintptr WParam = 0, qintptr LParam = 0) = 0;
    virtual void PostToMainWindow(int Message, qintptr WParam = 0, qintptr LParam = 0) = 0;
    virtual TCloseDEAction RunCloseDialog() = 0;
    virtual MessageSink& Messages() = 0;
    // Opens (1) or closes (0) the guide: WM_SHOWGUIDE performed on the host.
    virtual void PerformShowGuide(int Show) { }

    // ---- hooks of the concrete host
    virtual void CreateGuideClass() = 0;
    virtual HostPage* GetChildForm(int Index) = 0;
    virtual int GetStartFormNum() = 0;
    virtual void AfterFormNumChange() { }
    virtual bool GetReadOnly() const { return false; }
    virtual void SetChildMenuState(HostPage* Page) { }
    virtual bool LoadData() { return true; }
    virtual bool InternalSaveData() { return true; }
    virtual bool ReLoadDataAfterJump() { return true; }
    virtual void AssignModifiedEvent() { }
    // The program settings the host follows.
    virtual bool AutoSaveEnabled() const { return false; }
    virtual bool ShowInputGuide() const { return false; }
};
