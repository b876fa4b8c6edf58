// The livestock part of the setup client: enterprises and their products,
// the other inputs and outputs of an enterprise, the captions of the output
// divisors and the output-description templates.

#include "core/dm_ld_set_file_client.h"

#include <QScopeGuard>
#include <functional>

#include "core/dm_vm_mst_file_client.h"
#include "core/misc_ld_util.h"
#include "platform/dataset/client_data_set.h"
#include "platform/text/delphi_text.h"

namespace {
// Column name shared by the lookups below; enterprises, products and the other inputs and outputs
// all carry their code in a column of this name.
const QString historicCode = QStringLiteral("HistoricCode");
const QString noGuid = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

// Enterprise codes above this were added by a user in a farm file and have
// no setup row.
constexpr int lastSetupEnterprise = 3500;
// Unit code of a product's own unit, named by its OtherUnitDesc.
constexpr int ownUnit = 4;

QString capitalised(const QString& text)
{
    // The test covers only the letters a to z, so a text that starts with a digit, a space, an
    // accented letter or a capital comes back as it is. "lb" becomes "Lb".
    if (text.isEmpty() || text.at(0) < QLatin1Char('a') || text.at(0) > QLatin1Char('z'))
        return text;
    return text.at(0).toUpper() + text.mid(1);
}

// "Per" and a unit name; the format is filled with the capital alone and the
// rest of the name follows it.
QString perUnitByLetter(const QString& unitName)
{
    const QString name = capitalised(unitName);
    // For "cwt" the format receives "C" and gives "Per C", then "wt" is appended: "Per Cwt". The
    // result matches perUnit only while the translated format ends in its placeholder.
    return Format(LdTranslate(QStringLiteral("Per %s")), {name.left(1)}) + name.mid(1);
}

// "Per" and a unit name; the format is filled with the whole name.
QString perUnit(const QString& unitName)
{
    return Format(LdTranslate(QStringLiteral("Per %s")), {capitalised(unitName)});
}
} // namespace

// ---- enterprises

bool TdmLdSetFileClient::LvstEntExists(int iHistoricCode)
{
    // Codes that can have no setup row, and a list that is null, closed or empty, are answered
    // before any field is read; the null test has to stay ahead of the calls on the list.
    if (iHistoricCode == 0 || iHistoricCode > lastSetupEnterprise || !cdsLvstEnt || !cdsLvstEnt->Active() ||
        cdsLvstEnt->IsEmpty())
        return false;
    // A true answer also means that cdsLvstEnt now stands on the enterprise's row, and the getters
    // below read their columns straight from it. Testing the current row first spares a search
    // when several columns of one enterprise are read in turn.
    if (cdsLvstEnt->FieldByName(historicCode)->AsInteger() == iHistoricCode)
        return true;
    return cdsLvstEnt->Locate(historicCode, iHistoricCode);
}

QString TdmLdSetFileClient::enterpriseText(int iHistoricCode, const char* column, const QString& userAdded)
{
    // This test comes first because LvstEntExists is false for user-added codes too. What then
    // remains without a row is a setup code, which is shown as its number: code 140 reads "140".
    if (iHistoricCode > lastSetupEnterprise)
        return userAdded;
    if (!LvstEntExists(iHistoricCode))
        return QString::number(iHistoricCode);
    return cdsLvstEnt->FieldByName(QLatin1String(column))->AsString();
}

QString TdmLdSetFileClient::GetLvstEntDesc(int iHistoricCode)
{
    return enterpriseText(iHistoricCode, "Description", QStringLiteral("User Added Livestock"));
}

QString TdmLdSetFileClient::GetLvstEntShortDesc(int iHistoricCode)
{
    return enterpriseText(iHistoricCode, "ShortDesc", QStringLiteral("User Added"));
}

int TdmLdSetFileClient::GetLvstBreedFinish(int iHistoricCode)
{
    // Zero, user-added and unknown enterprises all answer 1, since LvstEntExists is false for each
    // of them.
    if (!LvstEntExists(iHistoricCode))
        return 1;
    return cdsLvstEnt->FieldByName(QStringLiteral("BreedFinish"))->AsInteger();
}

int TdmLdSetFileClient::GetLvstEntCategory(int iHistoricCode, bool bContractee)
{
    // The fallback is 50 whichever column was asked for. A caller that must tell a real 50 from a
    // missing enterprise calls LvstEntExists first, as GetOutputDivisorLabels does.
    if (!LvstEntExists(iHistoricCode))
        return 50;
    const QString column = bContractee ? QStringLiteral("EntCategoryContractee") : QStringLiteral("EntCategory");
    return cdsLvstEnt->FieldByName(column)->AsInteger();
}

QString TdmLdSetFileClient::GetLvstEntBudgetUnitDesc(int iHistoricCode)
{
    return enterpriseText(iHistoricCode, "BudgetUnitDesc", QStringLiteral("Totals Only"));
}

QString TdmLdSetFileClient::GetLvstEntFemaleUnitDesc(int iHistoricCode)
{
    // Only user-added enterprises get the empty text here; a setup code without a row still comes
    // back as its number.
    return enterpriseText(iHistoricCode, "FemaleUnitDesc", QString());
}

QString TdmLdSetFileClient::GetLvstEntPrimeProdDesc(int iHistoricCode)
{
    return enterpriseText(iHistoricCode, "PrimeProdDesc", QStringLiteral("Head"));
}

QString TdmLdSetFileClient::GetLvstEntFinishFemaleDesc(int iHistoricCode)
{
    return enterpriseText(iHistoricCode, "FinishFemaleDesc", QString());
}

QString TdmLdSetFileClient::GetLvstEntFinishCastMaleDesc(int iHistoricCode)
{
    return enterpriseText(iHistoricCode, "FinishCastMaleDesc", QString());
}

QString TdmLdSetFileClient::GetLvstEntOthInfoGuid(int iHistoricCode)
{
    // Unlike the text getters, this makes no difference between user-added and unknown
    // enterprises: both give noGuid.
    if (!LvstEntExists(iHistoricCode))
        return noGuid;
    return cdsLvstEnt->FieldByName(QStringLiteral("LvstAnOtherInfo_Guid"))->AsString();
}

QString TdmLdSetFileClient::GetLvstEntContracteeGuid(int iHistoricCode)
{
    if (!LvstEntExists(iHistoricCode))
        return noGuid;
    return cdsLvstEnt->FieldByName(QStringLiteral("LvstAnOtherInfoContractee_Guid"))->AsString();
}

int TdmLdSetFileClient::GetLvstEntPrimaryProductCode(int iHistoricCode)
{
    // User-added enterprises share the one primary product code 3501, whatever their own code is.
    // A setup code without a row gets the code after its own, so 2420 would give 2421.
    if (iHistoricCode > lastSetupEnterprise)
        return lastSetupEnterprise + 1;
    if (!LvstEntExists(iHistoricCode))
        return iHistoricCode + 1;
    return cdsLvstEnt->FieldByName(QStringLiteral("PrimaryProductCode"))->AsInteger();
}

int TdmLdSetFileClient::firstProductOfTypes(int iHistoricCode, int typeA, int typeB)
{
    // A user-added enterprise gets the code after its own, 3601 for 3600, without a look at the
    // product types.
    if (iHistoricCode > lastSetupEnterprise)
        return iHistoricCode + 1;
    if (!LvstEntExists(iHistoricCode))
        return 0;
    // The products searched are those with the five codes after the enterprise's own: for 2420 the
    // filter passes 2421 to 2425.
    cdsLvstProd->SetFilter(
        Format(QStringLiteral("HistoricCode > %d AND HistoricCode < %d"), {iHistoricCode, iHistoricCode + 6}));
    cdsLvstProd->SetFiltered(true);
    // The filter sits on the shared product list, so it must come off on each way out, including
    // the return inside the loop and an exception; otherwise later product lookups would see just
    // these few rows. The returned code is read before the guard runs.
    const auto unfilter = qScopeGuard([this] { cdsLvstProd->SetFiltered(false); });
    for (cdsLvstProd->First(); !cdsLvstProd->Eof(); cdsLvstProd->Next()) {
        const int type = cdsLvstProd->FieldByName(QStringLiteral("ProductType"))->AsInteger();
        // The first match in the order of the list wins, which need not be the lowest code; the
        // server sorts products by DisplayOrder.
        if (type == typeA || type == typeB)
            return cdsLvstProd->FieldByName(historicCode)->AsInteger();
    }
    return 0;
}

int TdmLdSetFileClient::GetLvstEntFirstNonOffspringProdCode(int iHistoricCode)
{
    return firstProductOfTypes(iHistoricCode, 2, 3);
}

int TdmLdSetFileClient::GetLvstEntFirstOffspringProdCode(int iHistoricCode)
{
    return firstProductOfTypes(iHistoricCode, 0, 1);
}

// ---- products

bool TdmLdSetFileClient::findEnterpriseOfProduct(int iHistoricCode)
{
    return LvstEntExists(BaseHistoricCode(iHistoricCode));
}

bool TdmLdSetFileClient::findProduct(int iHistoricCode)
{
    // The enterprise is located first because the server supplies products as detail rows of an
    // enterprise. On success both lists stand on the matching rows, and callers read product
    // columns without searching again.
    return findEnterpriseOfProduct(iHistoricCode) && cdsLvstProd->Active() &&
        cdsLvstProd->Locate(historicCode, iHistoricCode);
}

QString TdmLdSetFileClient::GetLvstProdProductName(int iHistoricCode)
{
    // The code decides the text only when the enterprise has no row. With the enterprise found, a
    // product that is not listed still shows as its number, through the fallback of
    // LookupListText.
    if (!findEnterpriseOfProduct(iHistoricCode))
        return iHistoricCode > lastSetupEnterprise ? QStringLiteral("User Added") : QString::number(iHistoricCode);
    return LookupListText(cdsLvstProd, historicCode, iHistoricCode, QStringLiteral("ProductName"),
                          QString::number(iHistoricCode));
}

int TdmLdSetFileClient::productInteger(int iHistoricCode, const char* column)
{
    // The 0 for an unknown product cannot be told from a stored 0. For ProductType, 0 is also one
    // of the two types that GetLvstEntFirstOffspringProdCode looks for.
    if (!findProduct(iHistoricCode))
        return 0;
    return cdsLvstProd->FieldByName(QLatin1String(column))->AsInteger();
}

int TdmLdSetFileClient::GetLvstProdProductType(int iHistoricCode)
{
    return productInteger(iHistoricCode, "ProductType");
}

int TdmLdSetFileClient::GetLvstProdPurchaseUnit(int iHistoricCode)
{
    return productInteger(iHistoricCode, "PurchaseUnit");
}

int TdmLdSetFileClient::GetLvstProdPurchasePriceUnit(int iHistoricCode)
{
    return productInteger(iHistoricCode, "PurchasePriceUnit");
}

int TdmLdSetFileClient::GetLvstProdSaleUnit(int iHistoricCode)
{
    return productInteger(iHistoricCode, "SaleUnit");
}

int TdmLdSetFileClient::GetLvstProdSalePriceUnit(int iHistoricCode)
{
    return productInteger(iHistoricCode, "SalePriceUnit");
}

QString TdmLdSetFileClient::GetLvstProdOtherUnitDesc(int iHistoricCode)
{
    if (!findProduct(iHistoricCode))
        return QString();
    return cdsLvstProd->FieldByName(QStringLiteral("OtherUnitDesc"))->AsString();
}

QString TdmLdSetFileClient::GetLvstProdSaleUnitName(int iHistoricCode)
{
    if (!findProduct(iHistoricCode))
        return QString();
    // There is no test for 0 here, unlike in priceUnitName: a sale unit of 0 goes on to
    // GetLvstUnitName.
    const int unit = cdsLvstProd->FieldByName(QStringLiteral("SaleUnit"))->AsInteger();
    if (unit == ownUnit)
        return cdsLvstProd->FieldByName(QStringLiteral("OtherUnitDesc"))->AsString();
    return GetLvstUnitName(unit);
}

QString TdmLdSetFileClient::priceUnitName(int iHistoricCode, const char* unitColumn)
{
    if (!findProduct(iHistoricCode))
        return QString();
    const int unit = cdsLvstProd->FieldByName(QLatin1String(unitColumn))->AsInteger();
    // A price unit of 0 gives an empty name without asking for a unit name, the same answer as for
    // an unknown product.
    if (unit == 0)
        return QString();
    if (unit == ownUnit)
        return cdsLvstProd->FieldByName(QStringLiteral("OtherUnitDesc"))->AsString();
    return GetLvstUnitName(unit);
}

QString TdmLdSetFileClient::GetLvstProdPurchasePriceUnitName(int iHistoricCode)
{
    return priceUnitName(iHistoricCode, "PurchasePriceUnit");
}

QString TdmLdSetFileClient::GetLvstProdSalePriceUnitName(int iHistoricCode)
{
    return priceUnitName(iHistoricCode, "SalePriceUnit");
}

// ---- other inputs and outputs

TClientDataSet* TdmLdSetFileClient::reopenOtherInfo(TClientDataSet* DataSet, const QString& AnOtherGuid)
{
    // The parameter takes effect when the list is opened, so it is closed first and fetched anew
    // for each guid. The input list and the output list exist once each: a pointer handed out
    // earlier shows the new rows after the next call, so a loop over it must not cause another
    // call for the same list.
    DataSet->Close();
    DataSet->Params().ParamByName(QStringLiteral("LvstAnOtherInfo_Guid"))->SetAsString(AnOtherGuid);
    DataSet->Open();
    return DataSet;
}

TClientDataSet* TdmLdSetFileClient::GetLvstAnOtherInput(const QString& AnOtherGuid)
{
    return reopenOtherInfo(cdsLvst_Oth_I, AnOtherGuid);
}

QString TdmLdSetFileClient::GetLvstAnOtherInputDesc(const QString& AnOtherGuid, int HistCode)
{
    // Fetches the list again for each description asked for, and leaves cdsLvst_Oth_I holding the
    // rows of this guid.
    return LookupListText(reopenOtherInfo(cdsLvst_Oth_I, AnOtherGuid), historicCode, HistCode,
                          QStringLiteral("Description"), QString());
}

TClientDataSet* TdmLdSetFileClient::GetLvstAnOtherOutput(const QString& AnOtherGuid)
{
    return reopenOtherInfo(cdsLvst_Oth_O, AnOtherGuid);
}

// ---- captions and templates

namespace {

// The two caption pairs of an enterprise's output divisors.
struct DivisorCaptions
{
    // These refer to the caller's own strings. Passing the struct by value copies only the
    // references, so the helpers write straight into the caller's captions, and a field that a
    // helper does not assign keeps the empty text set by GetOutputDivisorLabels.
    QString& div1A;
    QString& div1B;
    QString& div2A;
    QString& div2B;
};

QString translated(const char* text)
{
    return LdTranslate(QLatin1String(text));
}

QString saleUnitOf(TdmLdSetFileClient& setup, int product)
{
    return setup.GetLvstProdSalePriceUnitName(product).trimmed();
}

// Category 10: per unit of the first product that is no offspring, and per
// budget unit.
void firstProductCaptions(TdmLdSetFileClient& setup, int enterprise, DivisorCaptions out)
{
    const int product = setup.GetLvstEntFirstNonOffspringProdCode(enterprise);
    out.div1A = perUnitByLetter(saleUnitOf(setup, product));
    out.div1B = Format(translated("Of %s"), {setup.GetLvstProdProductName(product).trimmed()});
    out.div2A = translated("Per");
    out.div2B = setup.GetLvstEntBudgetUnitDesc(enterprise).trimmed();
}

// Categories 21, 22 and 30: per unit of the first offspring, carcass,
// sold or produced by its sale unit; and per budget unit.
void offspringCaptions(TdmLdSetFileClient& setup, int enterprise, bool carcass, DivisorCaptions out)
{
    const int product = setup.GetLvstEntFirstOffspringProdCode(enterprise);
    // The unit's number picks the wording and its name fills it. A product that is not found has
    // unit 0, which matches neither pair below, so without the carcass flag the first caption pair
    // stays empty.
    const int unit = setup.GetLvstProdSalePriceUnit(product);
    if (carcass) {
        out.div1A = perUnitByLetter(saleUnitOf(setup, product));
        out.div1B = translated("Carcass Sold");
    } else if (unit == 1 || unit == 4) {
        // Unit 4 is the product's own unit, so the name may come from its OtherUnitDesc.
        out.div1A = perUnitByLetter(saleUnitOf(setup, product));
        out.div1B = translated("Sold/Trans");
    } else if (unit == 2 || unit == 3) {
        out.div1A = perUnitByLetter(saleUnitOf(setup, product));
        out.div1B = translated("Produced");
    }
    out.div2A = translated("Per");
    out.div2B = setup.GetLvstEntBudgetUnitDesc(enterprise);
}

// Categories 40, 50, 51 and 52: by the primary product, and per head.
void primaryProductCaptions(TdmLdSetFileClient& setup, int enterprise, int category, bool carcass, DivisorCaptions out)
{
    const int product = setup.GetLvstEntPrimaryProductCode(enterprise);
    const int unit = setup.GetLvstProdSalePriceUnit(product);
    // The carcass flag counts for category 40 alone; categories 50, 51 and 52 ignore it.
    if (category == 40 && carcass) {
        out.div1A = perUnitByLetter(saleUnitOf(setup, product));
        out.div1B = translated("Carcass Sold");
    } else if (unit == 2 || unit == 3) {
        // The unit is tested before the category: category 50 priced in unit 2 or 3 reads
        // "Produced", and only with another unit does it read "Per Head" and "Per Day". Category
        // 40 without carcass and with another unit leaves the first pair empty.
        out.div1A = perUnit(saleUnitOf(setup, product));
        out.div1B = translated("Produced");
    } else if (category == 50 || category == 52) {
        out.div1A = translated("Per Head");
        out.div1B = translated("Per Day");
    } else if (category == 51) {
        out.div1A = translated("Per");
        out.div1B = translated("Head");
    }
    if (category == 40) {
        // The trailing space is part of the text handed to LdTranslate, which makes it a different
        // text from the "Per" below.
        out.div2A = translated("Per ");
        out.div2B = translated("Head");
    } else if (category == 50) {
        out.div2A = translated("Per");
        out.div2B = translated("Head");
    } else {
        out.div2A = translated("Per Head");
        out.div2B = translated("Sold/Trans");
    }
}

} // namespace

void TdmLdSetFileClient::GetOutputDivisorLabels(int iEnterpriseCode, int iContractCode, bool bUseCarcass,
                                                QString& sDiv1DescA, QString& sDiv1DescB, QString& sDiv2DescA,
                                                QString& sDiv2DescB)
{
    // Cleared ahead of every return, so an unknown enterprise or a category without a case gives
    // four empty captions and not the caller's old text.
    sDiv1DescA.clear();
    sDiv1DescB.clear();
    sDiv2DescA.clear();
    sDiv2DescB.clear();
    if (!LvstEntExists(iEnterpriseCode))
        return;
    const DivisorCaptions out{sDiv1DescA, sDiv1DescB, sDiv2DescA, sDiv2DescB};

    // A contract enterprise with a contractee category takes that
    // category's captions (only pigs have any), not its own.
    if (iContractCode == 1) {
        // The enterprise was found above, so the fallback of 50 cannot turn up here. A contractee
        // category of 0 goes on to the enterprise's own category; one that is neither 0 nor 60
        // ends with empty captions.
        const int contracteeCategory = GetLvstEntCategory(iEnterpriseCode, true);
        if (contracteeCategory != 0) {
            if (contracteeCategory == 60) {
                sDiv1DescA = translated("Per");
                sDiv1DescB = translated("Pig");
                sDiv2DescA = translated("Per");
                sDiv2DescB = translated("Pig Space");
            }
            return;
        }
    }

    const int category = GetLvstEntCategory(iEnterpriseCode, false);
    switch (category) {
    case 10:
        firstProductCaptions(*this, iEnterpriseCode, out);
        break;
    case 21:
    case 22:
    case 30:
        offspringCaptions(*this, iEnterpriseCode, bUseCarcass, out);
        break;
    case 40:
    case 50:
    case 51:
    case 52:
        primaryProductCaptions(*this, iEnterpriseCode, category, bUseCarcass, out);
        break;
    default:
        break;
    }
}

QString TdmLdSetFileClient::MakeAnOutDesc(const QString& sBaseDesc, int iPrdNum, int iProd1, int iProd2, int iProd3)
{
    // A leading '!' marks a template. Other descriptions come back untouched, without even the
    // capital letter a template gets at the end.
    if (!sBaseDesc.startsWith(QLatin1Char('!')))
        return sBaseDesc;
    QString result = sBaseDesc.mid(1);
    // With iPrdNum 1 and a first product named "calves", "!*pn* sold" gives "Calves sold". Outside
    // 1 to 3 the product placeholders are replaced by nothing, while *lb* and *cwt* are still
    // filled.
    const int product = iPrdNum == 1 ? iProd1 : iPrdNum == 2 ? iProd2 : iPrdNum == 3 ? iProd3 : 0;
    const bool hasProduct = iPrdNum >= 1 && iPrdNum <= 3;
    // Each name is looked up only when its placeholder occurs.
    const auto replace = [&result](const char* placeholder, const std::function<QString()>& value) {
        const QString marker = QLatin1String(placeholder);
        if (result.contains(marker, Qt::CaseInsensitive))
            result.replace(marker, value(), Qt::CaseInsensitive);
    };
    replace("*pn*", [&] { return hasProduct ? GetLvstProdProductName(product) : QString(); });
    replace("*sp*", [&] { return hasProduct ? GetLvstProdSalePriceUnitName(product) : QString(); });
    replace("*pp*", [&] { return hasProduct ? GetLvstProdPurchasePriceUnitName(product) : QString(); });
    replace("*su*", [&] { return hasProduct ? GetLvstProdSaleUnitName(product) : QString(); });
    replace("*lb*", [&] { return GetLvstUnitName(2); });
    replace("*cwt*", [&] { return GetLvstUnitName(3); });
    // The capital is set after the replacements because a template may begin with a placeholder.
    return capitalised(result);
}

// ---- the benchmark grid's other-output variables

void TdmLdSetFileClient::ReplaceLvstGridOtherItems(int iEnterpriseCode, const QString& sOtherInfoGuid,
                                                   TRankRepOpts& RankRepOptions)
{
    // Other-output variables live above 55010 (62000 is an ordinary
    // variable that happens to sit in that range) and always trail the list.
    constexpr int FirstOtherOutputCode = 55010;
    constexpr int NotAnOtherOutputCode = 62000;
    TReportVarList* list = RankRepOptions.slVariableList.get();
    if (!list)
        return;
    // Works back from the end and stops at the first record that is not an other-output variable,
    // so the ordinary variables keep their places. An entry without a record counts as code 0 and
    // stops the loop too.
    while (list->Count() > 0) {
        TReportVarRec* last = list->Objects(list->Count() - 1);
        const int code = last ? last->HistoricCode : 0;
        if (code < FirstOtherOutputCode || code == NotAnOtherOutputCode)
            break;
        // The grid list points into the variable list: a freed record must
        // not stay behind in it.
        if (RankRepOptions.tlGridVarList)
            RankRepOptions.tlGridVarList->removeAll(last);
        list->Delete(list->Count() - 1);
    }
    // By now the old variables are gone, so a call without an enterprise or a guid just clears
    // them.
    if (iEnterpriseCode == 0 || sOtherInfoGuid.isEmpty())
        return;

    // Enterprise 101 takes the primary product of enterprise 2420. The product serves only to fill
    // the description templates below.
    const int primaryProduct = GetLvstEntPrimaryProductCode(iEnterpriseCode == 101 ? 2420 : iEnterpriseCode);
    TClientDataSet* outputs = GetLvstAnOtherOutput(sOtherInfoGuid);
    if (!outputs || !outputs->Active())
        return;
    for (outputs->First(); !outputs->Eof(); outputs->Next()) {
        const int code = outputs->FieldByName(QStringLiteral("HistoricCode"))->AsInteger();
        const int usage = outputs->FieldByName(QStringLiteral("UsageCode"))->AsInteger();
        // An output must be flagged for the grid, have usage 0 or 2 and have a code divisible by
        // 10: 120 passes, 121 does not.
        if (!outputs->FieldByName(QStringLiteral("AvailableInVelmorGrid"))->AsBoolean() || (usage != 0 && usage != 2) ||
            code % 10 != 0)
            continue;
        auto rec = std::make_unique<TReportVarRec>();
        // The offset moves the code into the range that the removal loop above looks for: output
        // 120 becomes 55130, and the next call can find and drop it.
        rec->HistoricCode = code + FirstOtherOutputCode;
        rec->DBFieldName = outputs->FieldByName(QStringLiteral("AnxFormula"))->AsString();
        const QString description = outputs->FieldByName(QStringLiteral("Description"))->AsString();
        // Only product number 1 is supplied. The display text is the filled template, while
        // VarName keeps the description as stored, with any '!' and placeholders.
        rec->DisplayDescription = MakeAnOutDesc(description, 1, primaryProduct, 0, 0);
        rec->DatasetCode = 44;
        rec->VarName = description;
        rec->DecimalPlaces = outputs->FieldByName(QStringLiteral("DecimalPoints"))->AsInteger();
        rec->ShowZero = true;
        rec->UseInVelmorGrid = true;
        rec->SortAscending = outputs->FieldByName(QStringLiteral("VelmorSortAscending"))->AsBoolean();
        rec->DefaultItem = outputs->FieldByName(QStringLiteral("DefaultVelmorGridItem"))->AsBoolean();
        rec->ColTitle1 = outputs->FieldByName(QStringLiteral("VelmorTitle1"))->AsString();
        rec->ColTitle2 = outputs->FieldByName(QStringLiteral("VelmorTitle2"))->AsString();
        rec->ColTitle3 = outputs->FieldByName(QStringLiteral("VelmorTitle3"))->AsString();
        // The text is copied first because the record is moved away in the same call, where the
        // order of evaluating the arguments is not fixed.
        const QString text = rec->DisplayDescription;
        list->AddObject(text, std::move(rec));
    }
}
