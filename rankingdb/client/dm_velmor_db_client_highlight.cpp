// The highlight candidate lists of benchmark and grid reports, run into
// cdsGeneric for the option page to read.
#include "rankingdb/client/dm_velmor_db_client.h"

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/queries/highlight_candidate_sql.h"

namespace {

bool hasRows(TClientDataSet* DataSet)
{
    return DataSet->Active() && !DataSet->IsEmpty();
}

bool controlOption(TClientDataSet* options, const char* field)
{
    if (!options->Active() || options->IsEmpty())
        return false;
    options->First();
    const TField* f = options->FindField(QLatin1String(field));
    return f && f->AsBoolean();
}

} // namespace

bool VelmorDbHighlightCandidates::LoadFarmsForGridHighLightSelection(int iYear, int iAnalysisType)
{
    QString sql;
    try {
        sql = HighlightFarmsSql(SqlDialect::ForProgram(m_client.ProgramState()), m_client, iYear, iAnalysisType,
                                m_client.ProgramState().ThisIsVelmor());
    } catch (const Exception&) {
        // A criterion or ticket that cannot make a query leaves no candidates.
        m_client.cdsGeneric->Close();
        return false;
    }
    if (m_client.ProgramState().UsesRemoteData())
        return LoadFarmsForGridHighLight_Qvnplus(sql);
    return LoadFarmsForGridHighLight_RankQvn(sql);
}

bool VelmorDbHighlightCandidates::LoadFarmsForGridHighLight_RankQvn(const QString& sSelectStr)
{
    if (OpenGenericCdsLocal(m_client.cdsGeneric, sSelectStr))
        return hasRows(m_client.cdsGeneric);
    return false;
}

bool VelmorDbHighlightCandidates::LoadFarmsForGridHighLight_Qvnplus(const QString& sSelectStr)
{
    // An empty answer leaves m_client.cdsGeneric closed without fields, as a failure does.
    OpenGenericCdsRemote(m_client.ProgramState().LdplusControlTicket(), m_client.cdsGeneric, sSelectStr);
    if (hasRows(m_client.cdsGeneric)) {
        m_client.cdsGeneric->First();
        return true;
    }
    m_client.cdsGeneric->Close();
    m_client.cdsGeneric->FieldDefs().Clear();
    return false;
}

bool VelmorDbHighlightCandidates::LoadCropsForGridHighLightSelection(int iYear, int iCropHistCode, bool bOrganic)
{
    try {
        const bool onlyFirst = controlOption(m_client.SavedOptions().cdsRepControlOpts(), "HighlightAllEntAsOne") ||
            controlOption(m_client.SavedOptions().cdsRepControlOpts(), "UseCropAveForThermo");
        const QString sql = HighlightCropsSql(SqlDialect::ForProgram(m_client.ProgramState()), m_client, iYear,
                                              iCropHistCode, bOrganic, onlyFirst);
        return OpenGenericCds(m_client.ProgramState(), m_client.cdsGeneric, sql) && hasRows(m_client.cdsGeneric);
    } catch (const Exception&) {
        // Every failure means no candidates, as for the farm list.
        m_client.cdsGeneric->Close();
        return false;
    }
}

bool VelmorDbHighlightCandidates::LoadLvstsForGridHighLightSelection(int iYear, int iLvstHistCode, int iContractCode)
{
    try {
        const QString sql = HighlightLivestockSql(SqlDialect::ForProgram(m_client.ProgramState()), m_client, iYear,
                                                  iLvstHistCode, iContractCode);
        return OpenGenericCds(m_client.ProgramState(), m_client.cdsGeneric, sql) && hasRows(m_client.cdsGeneric);
    } catch (const Exception&) {
        // Every failure means no candidates, as for the farm list.
        m_client.cdsGeneric->Close();
        return false;
    }
}

bool VelmorDbHighlightCandidates::LoadFeedsForGridHighLightSelection(int iYear)
{
    try {
        const QString sql = HighlightFeedsSql(SqlDialect::ForProgram(m_client.ProgramState()), iYear);
        return OpenGenericCds(m_client.ProgramState(), m_client.cdsGeneric, sql) && hasRows(m_client.cdsGeneric);
    } catch (const Exception&) {
        // Every failure means no candidates, as for the farm list.
        m_client.cdsGeneric->Close();
        return false;
    }
}
