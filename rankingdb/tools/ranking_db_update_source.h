// Where the version check of a ranking database takes the structure version
// the program expects and the update scripts that raise an older database:
// the master lists, through MasterListsUpdateSource; tests also give
// scripted sources.
#pragma once

#include <QList>
#include <QString>

// Script type of the update scripts that raise a ranking database.
inline constexpr int kRankingDbUpdateScriptType = 2;

struct RankingUpdateScript
{
    int VersionBegin = 0;
    int VersionEnd = 0;
    QString Script; // one SQL batch (statements ending with ";")
};

class RankingDbUpdateSource
{
public:
    virtual ~RankingDbUpdateSource() = default;

    // VersionVelmor of the newest master-lists row: the structure version
    // every ranking database is raised to.
    virtual int VersionVelmor() = 0;
    // The scripts of the type whose whole step lies between the two
    // versions, in ScriptOrder.  False when they cannot be given.
    virtual bool GetUpdateScripts(int ScriptType, int VersionBegin, int VersionEnd,
                                  QList<RankingUpdateScript>& Scripts) = 0;
};

class TdmVmMstFileClient;

// The master-lists client as the source: VersionVelmor of its newest
// master-lists row (the row it stays on after loading) and its script
// selection, which gives only scripts that lead step by step.
class MasterListsUpdateSource : public RankingDbUpdateSource
{
public:
    explicit MasterListsUpdateSource(TdmVmMstFileClient& masterLists) : m_masterLists(masterLists) { }

    int VersionVelmor() override;
    bool GetUpdateScripts(int ScriptType, int VersionBegin, int VersionEnd,
                          QList<RankingUpdateScript>& Scripts) override;

private:
    TdmVmMstFileClient& m_masterLists;
};
