// Update scripts for tests of the ranking database's version update: the
// master lists' version and a list of scripts chosen by the test, given out
// the way the master lists give them (the scripts of type 2 whose whole step
// lies between the two versions), or not at all.
//
//     ScriptedUpdateSource source;
//     source.target = 384;
//     source.scripts = {{383, 384, "alter table CP_GENIN add column X INTEGER;"}};
#pragma once

#include <QList>

#include "rankingdb/tools/ranking_db_update_source.h"

class ScriptedUpdateSource : public RankingDbUpdateSource
{
public:
    int VersionVelmor() override { return target; }
    bool GetUpdateScripts(int ScriptType, int VersionBegin, int VersionEnd,
                          QList<RankingUpdateScript>& Scripts) override
    {
        ++requests;
        Scripts.clear();
        if (!available || ScriptType != kRankingDbUpdateScriptType)
            return false;
        for (const RankingUpdateScript& script : scripts) {
            if (script.VersionBegin >= VersionBegin && script.VersionEnd <= VersionEnd)
                Scripts.append(script);
        }
        return true;
    }

    int target = 385;
    bool available = true;
    int requests = 0;
    QList<RankingUpdateScript> scripts;
};
