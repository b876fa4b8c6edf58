// The views of panel-data reports (TVmCustomReportSegment::CreatePanelData...):
// the farms or enterprises of the farm year that meet the criteria and a
// net-return range chosen as percentiles, and the farms present in exactly
// the asked number of selected years.
#include <QScopeGuard>

#include "platform/dataset/client_data_set.h"
#include "platform/dataset/field.h"
#include "platform/text/delphi_exception.h"
#include "rankingdb/client/dm_velmor_db_client.h"
#include "rankingdb/database/ranking_sql_access.h"
#include "rankingdb/database/sql_dialect.h"
#include "rankingdb/database/vm_local_database_file.h"
#include "rankingdb/queries/report_query_builder.h"
#include "rankingdb/queries/report_query_criteria.h"
#include "reporting/framework/framework_texts.h"
#include "reporting/framework/vm_custom_report_segment.h"
#include "reporting/sql/percentile_values.h"
#include "reporting/vm_custom_report_engine.h"
#include "reporting/vm_custom_reporter.h"

namespace {

QString text(TDataSet* DataSet, const char* field)
{
    return DataSet->FieldByName(QLatin1String(field))->AsString();
}

bool flag(TDataSet* DataSet, const char* field)
{
    return DataSet->FieldByName(QLatin1String(field))->AsBoolean();
}

// Changes the row under the cursor, so the caller positions it first. Edit and Post frame the
// change because a dataset takes field values in an edit state.
void setChecked(TDataSet* DataSet, bool checked)
{
    DataSet->Edit();
    DataSet->FieldByName(QStringLiteral("Checked"))->SetAsBoolean(checked);
    DataSet->Post();
}

// The years list with only the farm year ticked.  A farm year the list does
// not hold gets a row of its own: with no row ticked the list would
// restrict nothing and the panel would take every year's farms.
void copyFarmYear(TClientDataSet* Years, int FarmYear, TClientDataSet& Copy)
{
    // The ticks are changed through Copy. The client's own list keeps the user's years, which
    // yearCountSql and the enterprise WHERE text still need.
    Copy.SetData(Years->Data());
    bool found = false;
    for (Copy.First(); !Copy.Eof(); Copy.Next()) {
        const bool farmYear = Copy.FieldByName(QStringLiteral("Year"))->AsInteger() == FarmYear;
        found = found || farmYear;
        // Posted for every row, so the user's other ticks are cleared as well: with 2018, 2019 and
        // 2020 ticked and FarmYear 2019, only 2019 stays ticked.
        setChecked(&Copy, farmYear);
    }
    if (!found) {
        Copy.Append();
        // The new row is filled like a criteria row, since the query builders read the list as
        // one. For FarmYear 2015 it carries 2015 as Year and LeftValue and "2015" as SubCategory,
        // under the table name HdbMainData that yearCountSql also asks for.
        Copy.FieldByName(QStringLiteral("Checked"))->SetAsBoolean(true);
        Copy.FieldByName(QStringLiteral("Year"))->SetAsInteger(FarmYear);
        Copy.FieldByName(QStringLiteral("LeftValue"))->SetAsInteger(FarmYear);
        Copy.FieldByName(QStringLiteral("SubCategory"))->SetAsString(QString::number(FarmYear));
        Copy.FieldByName(QStringLiteral("DbTable"))->SetAsString(QStringLiteral("HdbMainData"));
        Copy.FieldByName(QStringLiteral("ColumnDesc"))->SetAsString(QStringLiteral("Year"));
        Copy.FieldByName(QStringLiteral("WhereOk"))->SetAsBoolean(true);
        Copy.FieldByName(QStringLiteral("RangeType"))->SetAsBoolean(false);
        Copy.Post();
    }
    Copy.First();
}

// The ticked groups after the all-farms row, when that row is not ticked:
// True when a net-return range applies.  A list whose all-farms row is
// unticked with no other row ticked restricts nothing, as every criteria
// list does.
bool copyCheckedGroups(TClientDataSet* Groups, TClientDataSet& Copy)
{
    // On this return and the next one Copy is left as it came, so a caller may use Copy only when
    // the answer is True.
    if (!Groups || !Groups->Active() || Groups->IsEmpty())
        return false;
    Groups->First();
    if (flag(Groups, "Checked"))
        return false;
    Copy.SetData(Groups->Data());
    Copy.First();
    // Removes the all-farms row, so that what remains are real ranges and First in the callers
    // lands on the first ticked group.
    Copy.Delete();
    // Next is called for a kept row only: after Delete the following row has moved up to the
    // cursor, and a further step would skip it. Rows A ticked, B unticked and C ticked leave A and
    // C.
    while (!Copy.Eof()) {
        if (flag(&Copy, "Checked"))
            Copy.Next();
        else
            Copy.Delete();
    }
    Copy.First();
    return !Copy.IsEmpty();
}

// Gives all groups the same column text, which MakeRangeWhereFromCds then uses for their
// conditions. It overwrites the former text, so a caller that still needs that for an ORDER BY
// must read it first.
void setColumnDesc(TDataSet* Groups, const QString& column)
{
    for (Groups->First(); !Groups->Eof(); Groups->Next()) {
        Groups->Edit();
        Groups->FieldByName(QStringLiteral("ColumnDesc"))->SetAsString(column);
        Groups->Post();
    }
}

// The farm query applies the net-return range itself, as values; the
// client's list holds it as percentiles, which the farm criteria would
// otherwise read as values.  Ticks the list's all-farms row until the
// statement is built.
class NetReturnListSetAside
{
public:
    explicit NetReturnListSetAside(TClientDataSet* Groups) : m_groups(Groups)
    {
        if (!m_groups || !m_groups->Active() || m_groups->IsEmpty())
            return;
        // The previous tick is remembered, so a list whose all-farms row was already ticked is not
        // edited here or in the destructor.
        m_groups->First();
        m_wasChecked = flag(m_groups, "Checked");
        if (!m_wasChecked)
            setChecked(m_groups, true);
    }
    ~NetReturnListSetAside()
    {
        if (!m_groups || !m_groups->Active() || m_groups->IsEmpty() || m_wasChecked)
            return;
        // Runs when the scope is left, also by an exception from a query builder, so the user's
        // selection comes back in either case. The cursor is left on the first row.
        m_groups->First();
        setChecked(m_groups, false);
    }
    NetReturnListSetAside(const NetReturnListSetAside&) = delete;
    NetReturnListSetAside& operator=(const NetReturnListSetAside&) = delete;

private:
    TClientDataSet* m_groups;
    // Starts as True so that the destructor changes nothing when the constructor found no usable
    // list and returned early.
    bool m_wasChecked = true;
};

// Keeps the first reason: later steps may fail merely because an earlier view is missing, and
// their messages would hide the cause.
void fail(PanelDataViewFlags& Flags, const QString& error)
{
    Flags.bStillOK = false;
    if (Flags.Error.isEmpty())
        Flags.Error = error;
}

// Stops further views as fail does, but leaves Error alone, because an empty ranking is a finished
// report without data and not a database error.
void noFarmsInRange(PanelDataViewFlags& Flags)
{
    Flags.bStillOK = false;
    Flags.bRepFinishedOk = true;
    Flags.bMarbelHasData = true;
    Flags.bNoDataExists = true;
}

// The net expression E and, for livestock, the divisor condition D of
// iEntNetVariable (3 ranks as 2, descending).
struct EnterpriseNet
{
    QString expression;
    // Stays empty for crops, whose statements get no divisor condition from here.
    QString divisorCondition;
};

// The figures are weighted averages over an enterprise's rows, not averages of averages. Crop rows
// of 100 acres at 200 and 300 acres at 100 give (20000 + 30000) / 400 = 125, where a plain mean
// would give 150. For livestock the divisor condition keeps rows with a zero divisor out, so the
// divisor sum is not made of zeros alone.
EnterpriseNet enterpriseNet(bool livestock, int iEntNetVariable)
{
    switch (iEntNetVariable) {
    case 0:
        return livestock ? EnterpriseNet{QStringLiteral("sum(ReturnOverDirectExpenses)/sum(PerHeadOrUnitDivisor)"),
                                         QStringLiteral("PerHeadOrUnitDivisor <> 0")}
                         : EnterpriseNet{QStringLiteral("sum(ReturnOverDirectExp * NormalAcres)/sum(NormalAcres)"), {}};
    case 1:
        return livestock ? EnterpriseNet{QStringLiteral("sum(NetReturnForEnterprise)/sum(PerHeadOrUnitDivisor)"),
                                         QStringLiteral("PerHeadOrUnitDivisor <> 0")}
                         : EnterpriseNet{QStringLiteral("sum(NetReturn * NormalAcres)/sum(NormalAcres)"), {}};
    // Both values share one expression; the descending order of 3 is added where
    // CreatePanelDataEnterpriseView builds the ranking. The livestock figure here is a cost per
    // unit, multiplied back by its divisor before summing.
    case 2:
    case 3:
        return livestock
            ? EnterpriseNet{QStringLiteral("sum(TotCostWithLabAndOthRevPU * CopDivisor)/sum(CopDivisor)"),
                            QStringLiteral("CopDivisor <> 0")}
            : EnterpriseNet{QStringLiteral("sum(NetRetWithGovtLessLbrMgt * NormalAcres)/sum(NormalAcres)"), {}};
    // Any other value yields empty texts, which the caller hands to the builders unchanged.
    default:
        return {};
    }
}

// The farms view: the farms of Farms (a statement with FileId) whose count of
// selected years is exactly NumYears.
QString farmsViewSql(const QString& CountView, const QString& Farms, int NumYears)
{
    // Farms becomes the derived table A and is joined to the count view on FileId. With NumYears 3
    // a farm counted 3 times stays and one counted twice is dropped; so is one counted 4 times,
    // because the test is equality and not a minimum.
    return QStringLiteral("select A.FileId, ") + CountView + QStringLiteral(".YrCount from (") + Farms +
        QStringLiteral(") A, ") + CountView + QStringLiteral(" where ") + CountView + QStringLiteral(".YrCount = ") +
        QString::number(NumYears) + QStringLiteral(" and A.FileId = ") + CountView + QStringLiteral(".FileId");
}

// Each farm's count of selected years.  Deleted farm-years do not count (the
// farm query leaves them out too), and in the web edition only the
// ticket's tenant and organization.
QString yearCountSql(const SqlDialect& Dialect, TDataSet* Years)
{
    QString yearWhere;
    QString connector;
    AddCriteriaWhereFromCds(Years, QStringLiteral("HdbMainData"), connector, yearWhere);
    QStringList conditions;
    // A list that restricts nothing gives no year text, and the count then runs over all years.
    // The DeleteData condition below is always present, so the WHERE clause is never empty.
    if (!yearWhere.trimmed().isEmpty())
        conditions << yearWhere.trimmed();
    conditions << QStringLiteral("HdbMainData.DeleteData = 0");
    if (Dialect.IsServer())
        conditions << Dialect.TenantClause().trimmed();
    return QStringLiteral("select FileId, COUNT(FileId) as YrCount from HDBMainData where ") +
        conditions.join(QStringLiteral(" and ")) + QStringLiteral(" group by FileId");
}

// The enterprise-size conditions of the livestock view's ticked size rows.
QStringList lvstSizeConditions(TClientDataSet* Sizes, const QString& LvstView)
{
    QStringList conditions;
    if (!Sizes || !Sizes->Active() || Sizes->IsEmpty())
        return conditions;
    // The first row stands for all sizes; when it is ticked, the other ticks do not count. An
    // empty answer therefore means no size restriction.
    Sizes->First();
    if (flag(Sizes, "Checked"))
        return conditions;
    // Starts at the second row, past the all-sizes row. The conditions are alternatives: the
    // caller joins them with "or" inside parentheses.
    for (Sizes->Next(); !Sizes->Eof(); Sizes->Next()) {
        if (!flag(Sizes, "Checked"))
            continue;
        const QString condition =
            MakeRangeCondition(LvstView, QStringLiteral("lventsize"), flag(Sizes, "UseLeft"),
                               Sizes->FieldByName(QStringLiteral("LeftValue"))->AsInteger(), flag(Sizes, "UseRight"),
                               Sizes->FieldByName(QStringLiteral("RightValue"))->AsInteger());
        // An empty text among the conditions would leave a bare "or" in the statement.
        if (!condition.isEmpty())
            conditions << condition;
    }
    return conditions;
}

// What the builders share: the client, its dialect and the ranking query.
struct PanelContext
{
    // The client and the engine are held by reference, so a context must not outlive them; the
    // builders keep it as a local for one call.
    TdmVelmorDbClient& client;
    SqlDialect dialect;
    ReportQuerySource source;
    TVmCustomReportEngine& engine;

    // Opens cdsGeneric on Sql.  On failure clears bStillOK (adding the
    // report note when given) and answers nullptr; with no rows sets the
    // no-data flags and answers nullptr.
    TClientDataSet* openRanking(const QString& Sql, PanelDataViewFlags& Flags, const QString& note = {}) const
    {
        // The ranking uses the client's shared cdsGeneric. The caller does not own the answer and
        // must finish with it before the next ranking or MakePanelView, both of which close this
        // dataset.
        TClientDataSet* ranking = client.cdsGeneric;
        ranking->Close();
        QString error;
        if (!OpenGenericCds(client.ProgramState(), ranking, Sql, &error)) {
            if (!note.isEmpty())
                engine.ReportContents().append(note);
            fail(Flags, error);
            return nullptr;
        }
        // The statement ran but found nothing, which is reported as no data and not through Error.
        if (!ranking->Active() || ranking->IsEmpty()) {
            noFarmsInRange(Flags);
            return nullptr;
        }
        return ranking;
    }
};

// Follows the reporter and its database without a check, so VelmorClient must have succeeded
// first; it raises when either is missing.
PanelContext panelContext(TVmCustomReporter* Reporter, TdmVelmorDbClient& Client)
{
    return PanelContext{Client, SqlDialect::ForProgram(Client.ProgramState()),
                        ReportQuerySource::Of(*Reporter->VmDbConn()), Reporter->Engine()};
}

} // namespace

void TVmCustomReportSegment::MakePanelView(const QString& ViewName, const QString& Sql, PanelDataViewFlags& Flags)
{
    // Closes the ranking rows, so percentiles must be converted before this call. Flags.bStillOK
    // is not tested here; a caller that wants to stop after a failure tests it itself.
    VelmorClient().cdsGeneric->Close();
    QString error;
    if (!CreateRunView(ViewName, Sql, &error))
        fail(Flags, error);
}

// Builds the farm statement first and the views after it. With bCrossTheStreams the livestock and
// farm statements become views, and the farm statement is replaced by a join of the two. A
// net-return range is handled in two steps: the statement is opened in ranked order to turn
// percentiles into values, and those values are then added as conditions. The year count and the
// farms view come last, because the farms view reads the count and, with bCrossTheStreams, the two
// earlier views.
void TVmCustomReportSegment::CreatePanelDataFarmIdView(const QString& LvstInfoViewName, const QString& FmGeninViewName,
                                                       const QString& FmCountViewName, const QString& TheFarmsViewName,
                                                       PanelDataViewFlags& Flags)
{
    TdmVelmorDbClient& c = VelmorClient();
    const PanelContext pc = panelContext(Reporter(), c);
    const TReportControlData& rc = VmMb_ReportControls;
    TClientDataSet years;
    TClientDataSet farmGroups;
    TClientDataSet lvGroups;
    copyFarmYear(c.RunTimeOptions().RTcdsRepOptYears(), rc.PanelDataFarmYr, years);
    // Must read the list before NetReturnListSetAside ticks its all-farms row; afterwards the list
    // would look unrestricted and the range would be lost.
    const bool farmRange = copyCheckedGroups(c.RunTimeOptions().RTcdsRepOptFmNetRet(), farmGroups);
    const bool lvRange = rc.bCrossTheStreams && copyCheckedGroups(c.RunTimeOptions().RTcdsRepOptLvNetRet(), lvGroups);
    QString farms;
    QString lvst;
    try {
        // Lives inside the try block, so the user's tick is restored before the catch below runs.
        NetReturnListSetAside aside(c.RunTimeOptions().RTcdsRepOptFmNetRet());
        farms = BuildFarmIdViewSql(pc.dialect, pc.source, QStringLiteral("FM_Genin"),
                                   farmRange ? kFarmNetReturnColCode : 0, farmRange ? &farmGroups : nullptr, &years,
                                   QString(), true, true, c.FCnI_MarketOrCost, c.FCurrRepDataSource, 0, 0);
        if (rc.bCrossTheStreams)
            lvst = BuildLvstNetRetFilterSqlForYears(pc.dialect, pc.source, rc.userlvsthistcode, rc.iMinReportID,
                                                    rc.iMaxReportID, lvRange ? &lvGroups : nullptr, &years);
    } catch (const Exception& e) {
        fail(Flags, e.Message());
        return;
    }
    // The size conditions name columns of LvstInfoViewName, so they can be used only in statements
    // that select from that view.
    if (rc.bCrossTheStreams) {
        const QStringList sizes = lvstSizeConditions(c.RunTimeOptions().RTcdsRepOptLvEntSize(), LvstInfoViewName);
        if (Flags.bStillOK)
            MakePanelView(LvstInfoViewName, lvst, Flags);
        QString where;
        if (!sizes.isEmpty())
            where = QStringLiteral(" and (") + sizes.join(QStringLiteral(" or ")) + QLatin1Char(')');
        if (lvRange) {
            // One ranking has one order, so SortReverse of the last ticked group decides it for
            // all groups. The order matters because the percentiles are turned into values from
            // these ranked rows.
            lvGroups.Last();
            const bool reverse = flag(&lvGroups, "SortReverse");
            // The same size conditions as in where, but opened with "where", as the ranking has no
            // earlier condition. The percentiles are thus taken among enterprises of the chosen
            // sizes, not among all of them.
            const QString sizeWhere = sizes.isEmpty()
                ? QString()
                : QStringLiteral(" where (") + sizes.join(QStringLiteral(" or ")) + QLatin1Char(')');
            const QString ranking = QStringLiteral("select * from ") + LvstInfoViewName + sizeWhere +
                (reverse ? QStringLiteral(" order by lvnetret desc") : QStringLiteral(" order by lvnetret"));
            if (TClientDataSet* rows = pc.openRanking(ranking, Flags, kLvstSummedDataError))
                ConvertPercentilesToValues(rows, QStringLiteral("lvnetret"), &lvGroups);
            // The view offers the figure as lvnetret, so the groups must name that column. After a
            // failed ranking the text is still put together, but bStillOK is False by then and no
            // view is made from it.
            setColumnDesc(&lvGroups, QStringLiteral("lvnetret"));
            where += QStringLiteral(" and ") + MakeRangeWhereFromCds(LvstInfoViewName, &lvGroups);
        }
        // Must come before farms is replaced below: the view takes the plain farm statement, and
        // the join then selects from that view.
        if (Flags.bStillOK)
            MakePanelView(FmGeninViewName, farms, Flags);
        // Joined on HdbMainDataId, so livestock figures meet the farm record of the same year. The
        // farm view's columns are all passed on, among them the FileId that farmsViewSql needs.
        farms = QStringLiteral("Select ") + LvstInfoViewName + QStringLiteral(".lvnetret, ") + LvstInfoViewName +
            QStringLiteral(".lventsize, ") + FmGeninViewName + QStringLiteral(".* from ") + LvstInfoViewName +
            QStringLiteral(", ") + FmGeninViewName + QStringLiteral(" where ") + LvstInfoViewName +
            QStringLiteral(".HdbMainDataId = ") + FmGeninViewName + QStringLiteral(".HdbMainDataId") + where;
    }
    if (farmRange) {
        // The ranking is built from farms before the range condition is added, so the percentiles
        // refer to the farms that meet the other criteria. The condition is appended with "and",
        // which relies on the statement already ending in its WHERE clause.
        farmGroups.First();
        const QString ranking = farms + QStringLiteral(" order by ") + text(&farmGroups, "ColumnDesc");
        if (TClientDataSet* rows = pc.openRanking(ranking, Flags))
            ConvertPercentilesToValues(rows, QString(), &farmGroups);
        farms += QStringLiteral(" and ") + MakeRangeWhereFromCds(QString(), &farmGroups);
    }
    // Counts over the client's own year list, not the copy with just the farm year. With 2018 to
    // 2020 selected, farm year 2020 and PanelDataNumYrs 3, a farm must meet the criteria in 2020
    // and have records in all three years.
    if (Flags.bStillOK)
        MakePanelView(FmCountViewName, yearCountSql(pc.dialect, c.RunTimeOptions().RTcdsRepOptYears()), Flags);
    if (Flags.bStillOK)
        MakePanelView(TheFarmsViewName, farmsViewSql(FmCountViewName, farms, rc.PanelDataNumYrs), Flags);
}

void TVmCustomReportSegment::CreatePanelDataCropIdView(const QString& UniqueFmViewName, const QString& FmCountViewName,
                                                       const QString& TheFarmsViewName, QString& BasicWhere,
                                                       PanelDataViewFlags& Flags)
{
    CreatePanelDataEnterpriseView(false, UniqueFmViewName, FmCountViewName, TheFarmsViewName, BasicWhere, Flags);
}

void TVmCustomReportSegment::CreatePanelDataLvstIdView(const QString& UniqueFmViewName, const QString& FmCountViewName,
                                                       const QString& TheFarmsViewName, QString& BasicWhere,
                                                       PanelDataViewFlags& Flags)
{
    CreatePanelDataEnterpriseView(true, UniqueFmViewName, FmCountViewName, TheFarmsViewName, BasicWhere, Flags);
}

// Works with two selections. The ranked statement, select plus tail, covers the farm year and
// takes the net-return range; BasicWhere covers all selected years and feeds the unique-farm and
// count views. The farms view brings them together: farms within the range in the farm year whose
// count equals PanelDataNumYrs.
void TVmCustomReportSegment::CreatePanelDataEnterpriseView(bool Livestock, const QString& UniqueFmViewName,
                                                           const QString& FmCountViewName,
                                                           const QString& TheFarmsViewName, QString& BasicWhere,
                                                           PanelDataViewFlags& Flags)
{
    TdmVelmorDbClient& c = VelmorClient();
    const PanelContext pc = panelContext(Reporter(), c);
    const TReportControlData& rc = VmMb_ReportControls;
    TClientDataSet* groupList =
        Livestock ? c.RunTimeOptions().RTcdsRepOptLvNetRet() : c.RunTimeOptions().RTcdsRepOptCpNetRet();
    TClientDataSet years;
    TClientDataSet groups;
    copyFarmYear(c.RunTimeOptions().RTcdsRepOptYears(), rc.PanelDataFarmYr, years);
    const bool range = copyCheckedGroups(groupList, groups);
    QString orderDesc;
    // OrderDesc is read from the client's list whether or not a range applies, because the
    // statement needs it either way. With a range it is also the column whose ranked values
    // replace the percentiles.
    if (groupList && groupList->Active() && !groupList->IsEmpty()) {
        groupList->First();
        orderDesc = text(groupList, "OrderDesc");
    }
    const EnterpriseNet net = enterpriseNet(Livestock, rc.iEntNetVariable);
    // The statement is kept in two parts so that the range condition can be added to the tail,
    // which the builder fills with what follows the select part.
    QString select;
    QString tail;
    try {
        select = Livestock
            ? BuildLvstIdViewSql(pc.dialect, pc.source, rc.reporthistcode, &years, net.expression, orderDesc,
                                 QStringLiteral("LV_Genin"), net.divisorCondition, rc, tail)
            : BuildCropIdViewSql(pc.dialect, pc.source, rc.reporthistcode, rc.bIsOrganic, &years, net.expression,
                                 orderDesc, false, QStringLiteral("CP_Genin"), QString(), rc, tail);
    } catch (const Exception& e) {
        // Returns before BasicWhere is set, so the caller's text stays as it came and no view is
        // made.
        fail(Flags, e.Message());
        return;
    }
    if (range) {
        groups.First();
        // Reads ColumnDesc before setColumnDesc replaces it below. With iEntNetVariable 3 the
        // order is descending, with 2 the same figure is ranked ascending.
        const QString ranking = select + tail + QStringLiteral(" order by ") + text(&groups, "ColumnDesc") +
            (rc.iEntNetVariable == 3 ? QStringLiteral(" DESC") : QString());
        if (TClientDataSet* rows = pc.openRanking(ranking, Flags))
            ConvertPercentilesToValues(rows, orderDesc, &groups);
        // The condition tests the figure exactly as the ranking selected it,
        // so a farm on a bound stays on its side of it.
        setColumnDesc(&groups, pc.dialect.ScaledByThousand(net.expression));
        // The figure is a quotient of sums, which SQL can test in HAVING but not in WHERE. The
        // search is case-sensitive: a tail that already holds " having " in small letters gets "
        // AND ", otherwise the clause is opened here.
        tail += (tail.contains(QLatin1String(" having ")) ? QStringLiteral(" AND ") : QStringLiteral(" having ")) +
            MakeRangeWhereFromCds(QString(), &groups);
    }
    // Runs even when the ranking failed or found nothing, so BasicWhere is still filled for the
    // caller. It takes the full list of selected years, unlike the statement above.
    try {
        BasicWhere = Livestock
            ? BuildLvstWhereSql(pc.dialect, pc.source, QStringLiteral("LV_Genin"), net.divisorCondition,
                                rc.reporthistcode, c.RunTimeOptions().RTcdsRepOptYears(), rc)
            : BuildCropWhereSql(pc.dialect, pc.source, QStringLiteral("CP_Genin"), rc.reporthistcode, rc.bIsOrganic,
                                c.RunTimeOptions().RTcdsRepOptYears(), rc);
    } catch (const Exception& e) {
        fail(Flags, e.Message());
        return;
    }
    // Distinct reduces an enterprise's several rows to one per farm record: three matching crop
    // rows of a farm in one year give one row, so the count view adds 1 for that year and not 3.
    // BasicWhere follows the table list directly and must bring its own WHERE keyword.
    MakePanelView(UniqueFmViewName,
                  QStringLiteral("select Distinct(HdbMainData.HdbMainDataId), HdbMainData.FileId from HdbMainData, ") +
                      (Livestock ? QStringLiteral("lv_genin") : QStringLiteral("cp_genin")) + BasicWhere,
                  Flags);
    if (Flags.bStillOK)
        MakePanelView(FmCountViewName,
                      QStringLiteral("select FileId, COUNT(FileId) as YrCount from ") + UniqueFmViewName +
                          QStringLiteral(" group by FileId"),
                      Flags);
    // Here tail carries the range condition, if there is one. A farm inside the range in the farm
    // year but counted in 2 of 3 asked years is left out.
    if (Flags.bStillOK)
        MakePanelView(TheFarmsViewName, farmsViewSql(FmCountViewName, select + tail, rc.PanelDataNumYrs), Flags);
}
