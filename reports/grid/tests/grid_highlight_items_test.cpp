// The farms and enterprises the display page offers to highlight: the key
// each stands for, its text by grid type and name option, and one item per
// farm where a farm's enterprises count as one.
#include <gtest/gtest.h>

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "rankingdb/client/report_option_codes.h"
#include "reports/grid/grid_highlight_items.h"

namespace {

// Rows as the enterprise candidate query gives them: farm id, farm-year,
// name, duplicate count, enterprise key, description.
std::unique_ptr<TClientDataSet> enterpriseRows()
{
    auto rows = std::make_unique<TClientDataSet>();
    rows->FieldDefs().Add(QStringLiteral("FbmFarmId"), ftInteger);
    rows->FieldDefs().Add(QStringLiteral("HdbMainDataId"), ftString, 38);
    rows->FieldDefs().Add(QStringLiteral("ClientFirstLastName"), ftString, 50);
    rows->FieldDefs().Add(QStringLiteral("DuplicateCount"), ftInteger);
    rows->FieldDefs().Add(QStringLiteral("Guid"), ftString, 38);
    rows->FieldDefs().Add(QStringLiteral("GeneralDescription"), ftString, 50);
    rows->CreateDataSet();
    const struct
    {
        int id;
        const char* farmYear;
        const char* name;
        int dup;
        const char* guid;
        const char* desc;
    } values[] = {{17, "{A}", "Ames", 0, "{E1}", "North"},
                  {17, "{A}", "Ames", 1, "{E2}", ""},
                  {21, "{B}", "Baker", 0, "{E3}", ""}};
    for (const auto& v : values) {
        rows->Append();
        rows->FieldByName(QStringLiteral("FbmFarmId"))->SetAsInteger(v.id);
        rows->FieldByName(QStringLiteral("HdbMainDataId"))->SetAsString(QString::fromUtf8(v.farmYear));
        rows->FieldByName(QStringLiteral("ClientFirstLastName"))->SetAsString(QString::fromUtf8(v.name));
        rows->FieldByName(QStringLiteral("DuplicateCount"))->SetAsInteger(v.dup);
        rows->FieldByName(QStringLiteral("Guid"))->SetAsString(QString::fromUtf8(v.guid));
        rows->FieldByName(QStringLiteral("GeneralDescription"))->SetAsString(QString::fromUtf8(v.desc));
        rows->Post();
    }
    return rows;
}

QStringList texts(const std::vector<GridHighlightItem>& items)
{
    QStringList out;
    for (const GridHighlightItem& item : items)
        out << item.text + u'|' + item.farm.sHdbMainDataId;
    return out;
}

TEST(GridHighlightItems, TextsAndKeysByTypeAndOptions)
{
    const auto rows = enterpriseRows();
    GridHighlightOptions options;
    EXPECT_EQ(texts(GridHighlightItems(ReportTypeCode::GridCrop, rows.get(), options)),
              (QStringList{"17 - Ames - North|{E1}", "17 - Ames - Field 2|{E2}", "21 - Baker - Field 1|{E3}"}));
    options.ShowNameInPopUpBox = false;
    EXPECT_EQ(texts(GridHighlightItems(ReportTypeCode::GridLivestock, rows.get(), options)),
              (QStringList{"17 - North|{E1}", "17 - Enterprise 2|{E2}", "21 - Enterprise 1|{E3}"}));
    // A farm's enterprises as one: the farm-year is the key, one item a farm
    // for livestock.
    options.HighlightAllEntAsOne = true;
    EXPECT_EQ(texts(GridHighlightItems(ReportTypeCode::GridLivestock, rows.get(), options)),
              (QStringList{"17|{A}", "21|{B}"}));
    EXPECT_EQ(texts(GridHighlightItems(ReportTypeCode::GridCrop, rows.get(), options)),
              (QStringList{"17|{A}", "17|{A}", "21|{B}"}));
    EXPECT_TRUE(GridHighlightItems(ReportTypeCode::GridValueAdded, rows.get(), options).empty());
}

} // namespace
