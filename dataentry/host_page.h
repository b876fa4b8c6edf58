// What a host window asks of the page it shows: the show and close steps
// around navigation, the close queries, the record messages and the Edit
// menu codes.  TfrmDataEntryChild implements it; tests of the host's rules
// give recording pages.
#pragma once

#include <QSet>
#include <QString>
#include <QtGlobal>

class HostPage
{
public:
    virtual ~HostPage() = default;

    virtual void BeforeShow() = 0;
    virtual void AfterShow() = 0;
    virtual void BeforeClose() = 0;
    // Whether the page may be left; False keeps the user on it.
    virtual bool BeforeCloseQuery() = 0;
    virtual void AfterClose() = 0;
    // BeforeCloseQuery and then the form's own close query; the answer is
    // kept as CloseQueryStatus.
    virtual bool CloseQuery() = 0;
    virtual bool CloseQueryStatus() const = 0;
    // BeforeShow has run and BeforeClose has not.
    virtual bool DoneBeforeShow() const = 0;
    // A detail, a record operation or the close dialog is in progress.
    virtual bool ShowingDetail() const = 0;
    virtual void SetShowingDetail(bool value) = 0;
    // Sets (clears) the modified flags of every grid of the page.
    virtual void SetAllTableModifiedFlags(bool state) = 0;
    virtual void SetAllReadOnly() = 0;
    virtual QString PageClassName() const = 0;
    // The Edit commands (DataEntryMenuCode) the page enables or disables.
    virtual QSet<int> GetMenuEnabled() const = 0;
    virtual QSet<int> GetMenuDisabled() const = 0;
    // Delivers one of the framework's messages to the page now.
    virtual qintptr PerformMessage(int message, qintptr wParam, qintptr lParam) = 0;
};
