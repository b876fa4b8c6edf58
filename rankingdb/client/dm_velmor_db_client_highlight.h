// The highlight candidate lists of benchmark and grid reports: the client's
// cdsGeneric opened on the farms, crop enterprises, livestock enterprises or
// fed livestock enterprises of a year that pass the report's current
// criteria (highlight_candidate_sql.h).  Part of TdmVelmorDbClient, reached
// through its HighlightCandidates().
//
//     if (client.HighlightCandidates().LoadFarmsForGridHighLightSelection(2024, 0))
//         read(client.cdsGeneric);
#pragma once

#include <QString>

class TdmVelmorDbClient;

class VelmorDbHighlightCandidates
{
public:
    explicit VelmorDbHighlightCandidates(TdmVelmorDbClient& client) : m_client(client) { }
    VelmorDbHighlightCandidates(const VelmorDbHighlightCandidates&) = delete;
    VelmorDbHighlightCandidates& operator=(const VelmorDbHighlightCandidates&) = delete;

    // True when cdsGeneric holds a row.  Any failure closes cdsGeneric and
    // answers False.
    bool LoadFarmsForGridHighLightSelection(int iYear, int iAnalysisType);
    bool LoadCropsForGridHighLightSelection(int iYear, int iCropHistCode, bool bOrganic);
    bool LoadLvstsForGridHighLightSelection(int iYear, int iLvstHistCode, int iContractCode);
    bool LoadFeedsForGridHighLightSelection(int iYear);
    // The farm list on the web edition's service (three attempts) and on
    // the open file.
    bool LoadFarmsForGridHighLight_Qvnplus(const QString& sSelectStr);
    bool LoadFarmsForGridHighLight_RankQvn(const QString& sSelectStr);

private:
    TdmVelmorDbClient& m_client;
};
