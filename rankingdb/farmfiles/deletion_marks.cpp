// The deletion marks of the open ranking database: a farm-year or one of
// its enterprises is left out of reports by a mark that the report queries
// test (DeleteData of HdbMainData, DeleteEnterprise of the crop, livestock,
// value-added and market-channel enterprises); the rows themselves stay.  A crop that takes
// part in a cover-crop combination carries the combined enterprise with it.
#include <QScopeGuard>

#include "core/please_wait_form.h"
#include "platform/dataset/sql_query.h"
#include "platform/sql/sql_text.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/database/dm_database_file_sql.h"
#include "rankingdb/database/ranking_db_program_state.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/farmfiles/farm_data_texts.h"

namespace {

const QString kSelectCropSql = QStringLiteral("Select * from Cp_Genin where Cp_Genin_Guid = ");

// The GUID as the literal of the statement.  Whatever the grid hands over
// must not change the statement: anything but a GUID (or nothing) is
// refused like a failing statement.
QString guidLiteral(const QString& guid)
{
    if (!guid.isEmpty() && !IsGuidText(guid))
        throw Exception(QStringLiteral("\"%1\" is not a valid record key.").arg(guid));
    return SqlQuote(guid);
}

// Runs one update of a mark; False (after the message box) when it fails.
bool setMark(TSqlQuery& query, MessageSink& messages, const QString& table, const QString& statementHead,
             const QString& guid)
{
    try {
        query.Close();
        query.SetSQL(statementHead + guidLiteral(guid));
        query.ExecSQL();
        return true;
    } catch (const Exception&) {
        messages.error(LdTranslate(kRemoveEnterpriseErrorText + table));
        return false;
    }
}

void setEnterpriseMark(TSqlQuery& query, MessageSink& messages, const QString& table, int mark,
                       const QString& keyColumn, const QString& guid)
{
    setMark(query, messages, table,
            Format(QStringLiteral("UPDATE %s SET [DeleteEnterprise] = %d WHERE %s = "), {table, mark, keyColumn}),
            guid);
}

// The crop's row, read into the values the cover-crop routines test; a
// GUID with no row reads as 0 and empty.
struct CropRow
{
    int CoverCrop = 0;
    int GrownAfterCoverCrop = 0;
    QString CombinedGroupGuid;
};

CropRow readCrop(TSqlQuery& query, const QString& guid)
{
    CropRow crop;
    query.Close();
    query.SetSQL(kSelectCropSql + guidLiteral(guid));
    query.Open();
    if (!query.IsEmpty()) {
        crop.CoverCrop = query.FieldByName(QStringLiteral("CoverCrop"))->AsInteger();
        crop.GrownAfterCoverCrop = query.FieldByName(QStringLiteral("GrownAfterCoverCrop"))->AsInteger();
        crop.CombinedGroupGuid = query.FieldByName(QStringLiteral("CombinedGroupGuid"))->AsString();
    }
    query.Close();
    return crop;
}

} // namespace

void TVmLocalDatabaseFile::DeleteFarmOrEnt(const QString& sTheDataGuid, int iTypeOfData, bool bDeleteIt)
{
    TSqlQuery& query = FDatabaseConnection->qryGeneric;
    MessageSink& messages = FState.Messages();
    const int mark = bDeleteIt ? 1 : 0;
    ShowPleaseWait();
    // Hidden again also when an error passes through.
    const auto hide = qScopeGuard([this] { HidePleaseWait(false); });
    switch (iTypeOfData) {
    case 1:
        if (setMark(query, messages, QStringLiteral("HdbMainData"),
                    Format(QStringLiteral("UPDATE HdbMainData SET [DeleteData] = %d WHERE HdbMainDataId = "), {mark}),
                    sTheDataGuid)) {
            // The market-channel reports select their enterprises by their own
            // mark alone, so a farm-year's market channels are marked with it.
            for (const char* table : {"CP_Genin", "LV_Genin", "VA_Genin", "MC_Genin"})
                setEnterpriseMark(query, messages, QLatin1String(table), mark, QStringLiteral("HdbMainDataId"),
                                  sTheDataGuid);
        }
        break;
    case 2:
        if (CropToDeleteIsLinkedCoverCp(sTheDataGuid, false))
            setEnterpriseMark(query, messages, QStringLiteral("CP_Genin"), mark, QStringLiteral("CP_GENIN_Guid"),
                              GetTheCombinedCoverCropEntGuid(sTheDataGuid));
        setEnterpriseMark(query, messages, QStringLiteral("CP_Genin"), mark, QStringLiteral("CP_GENIN_Guid"),
                          sTheDataGuid);
        break;
    case 3:
        setEnterpriseMark(query, messages, QStringLiteral("LV_Genin"), mark, QStringLiteral("LV_GENIN_Guid"),
                          sTheDataGuid);
        break;
    case 4:
        setEnterpriseMark(query, messages, QStringLiteral("VA_Genin"), mark, QStringLiteral("VA_GENIN_Guid"),
                          sTheDataGuid);
        break;
    default:
        break;
    }
}

bool TVmLocalDatabaseFile::CropToDeleteIsLinkedCoverCp(const QString& sTheDataGuid, bool bShowMessage)
{
    const CropRow crop = readCrop(FDatabaseConnection->qryGeneric, sTheDataGuid);
    if (crop.CombinedGroupGuid.isEmpty())
        return false;
    if (crop.CoverCrop == 1) {
        if (bShowMessage)
            FState.Messages().information(LdTranslate(kCoverCropLinkedText));
        return true;
    }
    if (crop.GrownAfterCoverCrop == 1) {
        if (bShowMessage)
            FState.Messages().information(LdTranslate(kGrownAfterCoverCropLinkedText));
        return true;
    }
    return false;
}

QString TVmLocalDatabaseFile::GetTheCombinedCoverCropEntGuid(const QString& sTheDataGuid)
{
    TSqlQuery& query = FDatabaseConnection->qryGeneric;
    const QString group = readCrop(query, sTheDataGuid).CombinedGroupGuid;
    query.SetSQL(QStringLiteral("Select * from Cp_Genin where CombinedGroupGuid = ") + guidLiteral(group) +
                 QStringLiteral(" AND CombinedWithCoverCrop = 1"));
    query.Open();
    const QString combined =
        query.IsEmpty() ? QString() : query.FieldByName(QStringLiteral("Cp_Genin_Guid"))->AsString();
    query.Close();
    return combined;
}
