/*
 * Shows one criteria list as a grid of check columns and a protected text column, laid out from
 * its list spec and the report type. BuildIndividualFields creates the columns and ties the check
 * columns to CheckedChanged, which then lets the list's rule correct the marks.
 */
#include "reporting/criteria/criteria_dresser.h"

#include "core/multi_cast_event_handler.h"
#include "rankingdb/client/report_option_codes.h"
#include "reporting/criteria/criteria_texts.h"

TDressCriteria::TDressCriteria(QWidget* FormOwner, const CriteriaListSpec& Spec, int ReportType)
    : TQuantumDresser(FormOwner), m_spec(Spec), m_reportType(ReportType)
{
    SetDresserName(QLatin1String(Spec.dresserName));
    setObjectName(QLatin1String(Spec.dresserName));
}

bool TDressCriteria::bGridOrBench() const
{
    return m_reportType == ReportTypeCode::GridLivestock || m_reportType == ReportTypeCode::BenchmarkLivestock;
}

void TDressCriteria::BuildIndividualFields()
{
    const TNotifyMethod changed = makeMethod(this, &TDressCriteria::CheckedChanged);
    // Special-sort lists get two check columns bound to fields of their own. Both report to the
    // same handler.
    if (HasIncludeExclude(m_spec)) {
        CreateAField(CriteriaTexts::kColInclude, QStringLiteral("Include_Checked"), QString(), EditKind::CheckColumn,
                     changed, gcpNone);
        CreateAField(CriteriaTexts::kColExclude, QStringLiteral("Exclude_Checked"), QString(), EditKind::CheckColumn,
                     changed, gcpNone);
    } else {
        CreateAField(CriteriaTexts::kColInclude, QStringLiteral("Checked"), QString(), EditKind::CheckColumn, changed,
                     gcpNone);
    }
    CreateAField(ListCaption(m_spec, m_reportType), m_spec.textField, QString(), EditKind::Text, {}, gcpHard,
                 ListWidth(m_spec, m_reportType));
}

void TDressCriteria::CheckedChanged(QObject*)
{
    // The flag is set before the rule runs, so the page counts as modified even where the rule
    // puts the mark back.
    SetDataModified(true);
    ApplyCheckRule(m_spec.rule, DataSet(), bGridOrBench());
}
