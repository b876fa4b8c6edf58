/*
 * Maps livestock report codes to enterprises and group titles and builds the text for the
 * enterprise line and the cost-of-production heading. The heading depends on the category, which
 * decides the product to look up and the wording around its sale unit. Setup data is reached only
 * through the functions in TLvstProductLookups, so the title code does not depend on the client
 * class. The small helpers hand an empty text on, so a missing unit name drops the whole phrase
 * and not just one word.
 */
#include "reports/marbel/enterprise/lvst_titles.h"

#include "core/dm_ld_set_file_client.h"
#include "reports/marbel/enterprise/enterprise_codes.h"
#include "reports/marbel/enterprise/enterprise_texts.h"

// A code without a case comes back unchanged, so a plain enterprise code can be passed as well.
int LvstSetupEnterpriseCode(int reportCode)
{
    switch (reportCode) {
    case kLvstDairyReport:
    case kLvstDairyAndHeifers:
        return kLvstDairy;
    case kLvstFinishCalvesReport:
    case kLvstGroupBeefFinishCalves:
        return kLvstBeefFinishCalves;
    case kLvstFinishYearlingsReport:
    case kLvstGroupBeefFinishYearlings:
        return kLvstBeefFinishYearlings;
    case kLvstGroupBeefBackgrounding:
        return kLvstBeefBackgrounding;
    case kLvstGroupBeefGrazing:
        return kLvstBeefGrazing;
    default:
        return reportCode;
    }
}

// The dairy, finish calves and finish yearlings report codes are mapped above but have no group
// title, so they give an empty text here.
QString LvstGroupTitle(int reportCode)
{
    switch (reportCode) {
    case kLvstDairyAndHeifers:
        return QString::fromLatin1(kLvstTitleDairyAndHeifers);
    case kLvstGroupBeefBackgrounding:
        return QString::fromLatin1(kLvstTitleBeefBackgrounding);
    case kLvstGroupBeefFinishCalves:
        return QString::fromLatin1(kLvstTitleBeefFinishCalves);
    case kLvstGroupBeefFinishYearlings:
        return QString::fromLatin1(kLvstTitleBeefFinishYearlings);
    case kLvstGroupBeefGrazing:
        return QString::fromLatin1(kLvstTitleBeefGrazing);
    default:
        return QString();
    }
}

QString LvstEnterpriseLine(const QString& fullName, int contractCode, const QString& divisorDesc)
{
    QString line = fullName;
    if (contractCode == kLvstContractor)
        line += QString::fromLatin1(kLvstContractorSuffix);
    else if (contractCode == kLvstContractGrower)
        line += QString::fromLatin1(kLvstContractGrowerSuffix);
    return line + QString::fromLatin1(kLvstAverageInfix) + divisorDesc;
}

// The functions hold the bare pointer, so setup must outlive the returned struct and its copies.
TLvstProductLookups SetupProductLookups(TdmLdSetFileClient* setup)
{
    TLvstProductLookups l;
    l.FirstNonOffspringProduct = [setup](int k) { return setup->GetLvstEntFirstNonOffspringProdCode(k); };
    l.FirstOffspringProduct = [setup](int k) { return setup->GetLvstEntFirstOffspringProdCode(k); };
    l.SalePriceUnit = [setup](int p) { return setup->GetLvstProdSalePriceUnit(p); };
    l.SalePriceUnitName = [setup](int p) { return setup->GetLvstProdSalePriceUnitName(p); };
    l.ProductName = [setup](int p) { return setup->GetLvstProdProductName(p); };
    return l;
}

namespace {

// The unit's name with its first letter in upper case (a to z only).
QString UnitName(int product, const TLvstProductLookups& l)
{
    QString n = l.SalePriceUnitName(product);
    if (!n.isEmpty() && n[0] >= u'a' && n[0] <= u'z')
        n[0] = n[0].toUpper();
    return n;
}

// An empty first part gives an empty result, so the second word never stands alone.
QString Join(const QString& a, const char* b)
{
    return a.isEmpty() ? QString() : a + u' ' + QString::fromLatin1(b);
}

// The leading space separates the text from the heading it follows: unit "head" gives " Per Head".
QString PerUnit(int product, const TLvstProductLookups& l)
{
    const QString n = UnitName(product, l);
    return n.isEmpty() ? QString() : QStringLiteral(" Per ") + n;
}

// The fallback serves only units that are not weights. A weight unit without a name gives an empty
// text, not the fallback.
QString ProducedOr(int product, const TLvstProductLookups& l, const QString& otherwise)
{
    const int u = l.SalePriceUnit(product);
    if (u == kPriceUnitWeight || u == kPriceUnitHundredweight)
        return Join(PerUnit(product, l), "Produced");
    return otherwise;
}

// A nonzero factor replaces the title and does not extend it: unit "cwt" gives "/Cwt Carcass
// Sold", even when the title was empty.
QString WithCarcass(const QString& title, int product, double carcassFactor, const TLvstProductLookups& l)
{
    if (carcassFactor == 0)
        return title;
    const QString n = UnitName(product, l);
    return n.isEmpty() ? QString() : u'/' + n + QStringLiteral(" Carcass Sold");
}

} // namespace

QString LvstCostOfProductionTitle(int k, int category, bool contractGrower, double carcassFactor,
                                  const TLvstProductLookups& l)
{
    // Tested before the category, so contract growers never reach the product lookups.
    if (contractGrower)
        return category == kLvstCategoryPigSpace ? QString::fromLatin1(kLvstCopPerPigSpace) : QString();
    switch (category) {
    case 10: {
        // Product 0 means that the enterprise has none, and the title is left out.
        const int p = l.FirstNonOffspringProduct(k);
        if (p == 0)
            return QString();
        const QString per = PerUnit(p, l);
        return per.isEmpty() ? QString() : per + QStringLiteral(" Of ") + l.ProductName(p).trimmed();
    }
    case 21:
    case 22:
    case 30: {
        const int p = l.FirstOffspringProduct(k);
        if (p == 0)
            return QString();
        const int u = l.SalePriceUnit(p);
        QString title;
        // Units counted by the head or as other are titled by sales, weights by production; a
        // different unit leaves the title empty unless the carcass factor supplies one.
        if (u == kPriceUnitHead || u == kPriceUnitOther)
            title = Join(PerUnit(p, l), "Sold/Trans");
        else
            title = ProducedOr(p, l, QString());
        return WithCarcass(title, p, carcassFactor, l);
    }
    case 40:
        // Categories 40, 51 and 52 take product code k + 1 without a lookup, so enterprise 12 uses
        // product 13.
        return WithCarcass(ProducedOr(k + 1, l, QString()), k + 1, carcassFactor, l);
    case 50:
        return QString::fromLatin1(kLvstCopPerHeadPerDay);
    case 51:
        return ProducedOr(k + 1, l, QString::fromLatin1(kLvstCopPerHeadSold));
    case 52:
        return ProducedOr(k + 1, l, QString::fromLatin1(kLvstCopPerHeadPerDay));
    default:
        return QString();
    }
}
