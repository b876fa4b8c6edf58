// The master lists as the database update dialog uses them: a server module
// and a client of its own over "LdLists.MST" in the program folder, opened
// read-only for the dialog's life, and the update scripts they give.
//
//     UpdateMasterLists lists(messages);
//     QString reason;
//     if (!lists.Open(programFolder, reason)) ... // no dialog
//     logic.SetScripts(&lists.Scripts());
#pragma once

#include <QString>
#include <memory>

class MasterListsUpdateSource;
class MessageSink;
class RankingDbUpdateSource;
class TdmLdMSTFileServer;
class TdmVmMstFileClient;

class UpdateMasterLists
{
public:
    explicit UpdateMasterLists(MessageSink& messages);
    ~UpdateMasterLists();
    UpdateMasterLists(const UpdateMasterLists&) = delete;
    UpdateMasterLists& operator=(const UpdateMasterLists&) = delete;

    // Opens and loads the lists of the folder (with its trailing delimiter);
    // False with the reason when either fails.
    bool Open(const QString& programFolder, QString& reason);
    // Valid after a successful Open.
    RankingDbUpdateSource& Scripts();

private:
    std::shared_ptr<TdmLdMSTFileServer> m_server;
    std::unique_ptr<TdmVmMstFileClient> m_client;
    std::unique_ptr<MasterListsUpdateSource> m_scripts;
};
