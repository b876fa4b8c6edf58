// Names and titles of the livestock page that depend only on codes: the
// report code mapped to its setup enterprise, the group titles some report
// codes print under, the contract suffix of the page's enterprise line and
// the unit title of the "Cost of Production" section.
#pragma once

#include <QString>
#include <functional>

class TdmLdSetFileClient;

// The setup enterprise of a report code (group codes map to one member).
int LvstSetupEnterpriseCode(int reportCode);
// The group title printed for a report code; empty when the code has none.
QString LvstGroupTitle(int reportCode);
// The enterprise line: the name with its contract suffix (contract code -1
// none, 0 contractor, 1 contract grower), " -- Average " and the divisor.
QString LvstEnterpriseLine(const QString& fullName, int contractCode, const QString& divisorDesc);

// What the cost-of-production title reads from the setup database.
struct TLvstProductLookups
{
    std::function<int(int)> FirstNonOffspringProduct;
    std::function<int(int)> FirstOffspringProduct;
    std::function<int(int)> SalePriceUnit;
    std::function<QString(int)> SalePriceUnitName;
    std::function<QString(int)> ProductName;
};
TLvstProductLookups SetupProductLookups(TdmLdSetFileClient* setup);

// The text appended to "Cost of Production" for an enterprise k of a
// category; carcassFactor is the all-farms CarcassConvFact.  A title that
// needs the unit's name is left out when the name is empty.
QString LvstCostOfProductionTitle(int enterprise, int category, bool contractGrower, double carcassFactor,
                                  const TLvstProductLookups& lookups);
