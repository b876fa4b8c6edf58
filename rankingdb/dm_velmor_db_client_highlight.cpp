// The highlight candidate lists of benchmark and grid reports, run into
// cdsGeneric for the option page to read.
#include "rankingdb/dm_velmor_db_client.h"

#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/highlight_candidate_sql.h"
#include "rankingdb/ranking_db_program_state.h"
#include "rankingdb/ranking_sql_access.h"
#include "rankingdb/sql_dialect.h"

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

bool TdmVelmorDbClient::LoadFarmsForGridHighLightSelection(int iYear, int iAnalysisType)
{
    QString sql;
    try {
        sql = HighlightFarmsSql(SqlDialect::ForProgram(m_state), *this, iYear, iAnalysisType, m_state.ThisIsVelmor());
    } catch (const Exception&) {
        // A criterion or ticket that cannot make a query leaves no candidates.
        cdsGeneric->Close();
        return false;
    }
    if (m_state.UsesRemoteData())
        return LoadFarmsForGridHighLight_Qvnplus(sql);
    return LoadFarmsForGridHighLight_RankQvn(sql);
}

bool TdmVelmorDbClient::LoadFarmsForGridHighLight_RankQvn(const QString& sSelectStr)
{
    if (OpenGenericCdsLocal(cdsGeneric, sSelectStr))
        return hasRows(cdsGeneric);
    return false;
}

bool TdmVelmorDbClient::LoadFarmsForGridHighLight_Qvnplus(const QString& sSelectStr)
{
    // An empty answer leaves cdsGeneric closed without fields, as a failure does.
    OpenGenericCdsRemote(m_state.LdplusControlTicket(), cdsGeneric, sSelectStr);
    if (hasRows(cdsGeneric)) {
        cdsGeneric->First();
        return true;
    }
    cdsGeneric->Close();
    cdsGeneric->FieldDefs().Clear();
    return false;
}

bool TdmVelmorDbClient::LoadCropsForGridHighLightSelection(int iYear, int iCropHistCode, bool bOrganic)
{
    try {
        const bool onlyFirst = controlOption(m_savedOptions.cdsRepControlOpts(), "HighlightAllEntAsOne") ||
            controlOption(m_savedOptions.cdsRepControlOpts(), "UseCropAveForThermo");
        const QString sql =
            HighlightCropsSql(SqlDialect::ForProgram(m_state), *this, iYear, iCropHistCode, bOrganic, onlyFirst);
        return OpenGenericCds(m_state, cdsGeneric, sql) && hasRows(cdsGeneric);
    } catch (const Exception&) {
        // Every failure means no candidates, as for the farm list.
        cdsGeneric->Close();
        return false;
    }
}

bool TdmVelmorDbClient::LoadLvstsForGridHighLightSelection(int iYear, int iLvstHistCode, int iContractCode)
{
    try {
        const QString sql =
            HighlightLivestockSql(SqlDialect::ForProgram(m_state), *this, iYear, iLvstHistCode, iContractCode);
        return OpenGenericCds(m_state, cdsGeneric, sql) && hasRows(cdsGeneric);
    } catch (const Exception&) {
        // Every failure means no candidates, as for the farm list.
        cdsGeneric->Close();
        return false;
    }
}

bool TdmVelmorDbClient::LoadFeedsForGridHighLightSelection(int iYear)
{
    try {
        const QString sql = HighlightFeedsSql(SqlDialect::ForProgram(m_state), iYear);
        return OpenGenericCds(m_state, cdsGeneric, sql) && hasRows(cdsGeneric);
    } catch (const Exception&) {
        // Every failure means no candidates, as for the farm list.
        cdsGeneric->Close();
        return false;
    }
}
