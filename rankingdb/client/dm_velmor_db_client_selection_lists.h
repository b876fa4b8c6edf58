// The report criteria between their stored list texts (the current report
// criteria of RunTimeOptions()) and the ticks of the run-time option
// datasets, as the report type asks.  Part of TdmVelmorDbClient, reached
// through its SelectionLists().
//
//     client.SavedOptions().LoadSummRepOptions(client.RunTimeOptions().CurrSummRepOptions(), exists);
//     client.SelectionLists().PushSummOptsIntoRTcdsItems();
#pragma once

class TdmVelmorDbClient;

class VelmorDbSelectionLists
{
public:
    explicit VelmorDbSelectionLists(TdmVelmorDbClient& client) : m_client(client) { }
    VelmorDbSelectionLists(const VelmorDbSelectionLists&) = delete;
    VelmorDbSelectionLists& operator=(const VelmorDbSelectionLists&) = delete;

    // Ticks the datasets from the lists after a load; a stored list that
    // cannot be read resets its dataset (the user is told) and leaves the
    // others as read.
    void PushSummOptsIntoRTcdsItems();
    // Rebuilds the lists from the ticks before a save.
    void PullSummOptsFromRTcdsItems();

private:
    TdmVelmorDbClient& m_client;
};
