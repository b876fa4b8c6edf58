/*
 * Copies one farm-year from an opened farm data file into the ranking database, table by table and
 * row by row. CopyFarmYear walks the fixed list of HdbCopyTables; AddOneHdbTable reads the source
 * rows, finds the target's columns and a matching insert, lets RowAdjustment change each row, then
 * binds and executes it. Errors caught along the way go through fail, which sets the load result
 * shared with the caller, and that result stops the remaining tables. Target columns and prepared
 * inserts are kept in FarmTableTargets, which several copies may share.
 */
#include "rankingdb/farmfiles/farm_table_copy.h"

#include <QStringList>

#include "platform/dataset/sql_query.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_text.h"
#include "platform/system/message_sink.h"
#include "platform/text/delphi_text.h"
#include "rankingdb/farmfiles/farm_data_texts.h"
#include "rankingdb/farmfiles/load_result_code.h"

namespace {

const QString kFarmYearParam = QStringLiteral(":HdbMainDataId");
// A key no row has: the empty read gives the target table's columns.
const QString kNoRowKey = QStringLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");

// Begins with AND because it is added to the end of a finished where clause. Rows with Combined 0
// pass; those with 4 or 5 pass only with code 2420, the cases RowAdjustment::apply deals with.
const QString kLivestockFilter =
    QStringLiteral(" AND ((Lv_Genin.Combined = 0) OR ((Lv_Genin.Combined = 4) AND (Lv_Genin.LivestockHistoricCode = "
                   "2420)) OR ((Lv_Genin.Combined = 5) AND (Lv_Genin.LivestockHistoricCode = 2420)))");

// A first-level table: its rows name the farm-year.
QString farmYearTableSql(const QString& selected, const QString& table)
{
    // The select list and the join take the name separately, so the two may be spelled
    // differently.
    return QStringLiteral("SELECT %1.* FROM HdbMainData INNER JOIN %2 ON HdbMainData.HdbMainDataId = "
                          "%2.HdbMainDataId where HdbMainData.HdbMainDataId = ")
               .arg(selected, table) +
        kFarmYearParam;
}

// A detail table of an enterprise; the row-per-code expense tables carry
// wider gaps in their text than the flat ones.
QString enterpriseDetailSql(const QString& enterprise, const QString& table, const QString& key, bool wide)
{
    const QString gap = wide ? QStringLiteral("      ") : QStringLiteral(" ");
    // The detail rows reach the farm-year through their enterprise: for Cp_DirEx the inner join is
    // Cp_Genin.Cp_Genin_Guid = Cp_DirEx.Cp_Genin_Guid, and the outer one ties Cp_Genin to
    // HdbMainData. The gap also separates ".*" from FROM, so it must hold at least one blank.
    return QStringLiteral("SELECT %2.*%4FROM HdbMainData INNER JOIN (%1 INNER JOIN %2%4ON %1.%3 = %2.%3)%4ON "
                          "HdbMainData.HdbMainDataId = %1.HdbMainDataId where HdbMainData.HdbMainDataId = ")
               .arg(enterprise, table, key, gap) +
        kFarmYearParam;
}

// Without a selected or joined name the table's own name is used in the statement. HdbMainDataId
// is the key for the empty read in targetFor.
HdbCopyTable firstLevel(const char* table, bool analysisOnly, const char* selected = nullptr,
                        const char* joined = nullptr)
{
    const QString name = QLatin1String(table);
    const QString sql =
        farmYearTableSql(QLatin1String(selected ? selected : table), QLatin1String(joined ? joined : table));
    return {{name, QString(), QString(), false, sql}, QStringLiteral("HdbMainDataId"), analysisOnly};
}

// Detail tables are marked analysisOnly, so a farm-year with another analysis type than 0 gets its
// Cp_Genin and Lv_Genin rows without details.
HdbCopyTable detail(const char* enterprise, const char* table, bool wide)
{
    const QString parent = QLatin1String(enterprise);
    const QString key = parent + QStringLiteral("_Guid");
    // The target read spells the key with the enterprise part upper case.
    const QString targetKey = parent.left(parent.indexOf(QLatin1Char('_'))) + QStringLiteral("_GENIN_Guid");
    return {{QLatin1String(table), parent, key, false, enterpriseDetailSql(parent, QLatin1String(table), key, wide)},
            targetKey,
            true};
}

std::vector<HdbCopyTable> buildCopyTables()
{
    // The order counts: each enterprise table stands before its detail tables, so the parent rows
    // are inserted before the rows that refer to them. Keep this when adding a table.
    std::vector<HdbCopyTable> tables = {
        firstLevel("C_N_I_Info", false),
        firstLevel("Fm_BegBs", false),
        firstLevel("Fm_CapAd", false),
        firstLevel("Fm_EndBs", false),
        firstLevel("Fm_FmInc", false),
        firstLevel("Fm_FmExp", false),
        firstLevel("Fm_Genin", false),
        firstLevel("Fm_Guide", false),
        firstLevel("Fm_HHold", false),
        firstLevel("Fm_NF_IE", false, "Fm_Nf_IE", "Fm_Nf_IE"),
        firstLevel("Fm_PrfLq", false),
        firstLevel("Fm_Stmts", false),
        firstLevel("Cp_Genin", false),
        detail("Cp_Genin", "Cp_DirEx", true),
        detail("Cp_Genin", "Cp_DirEx_Flat", false),
        detail("Cp_Genin", "Cp_OvhEx", true),
        detail("Cp_Genin", "Cp_OvhEx_Flat", false),
        firstLevel("Lv_Genin", false),
        detail("Lv_Genin", "Lv_FdExp", false),
        detail("Lv_Genin", "Lv_DirEx", false),
        detail("Lv_Genin", "Lv_OvhEx", false),
        detail("Lv_Genin", "Lv_Oth_I", false),
        detail("Lv_Genin", "Lv_Oth_O", false),
        firstLevel("MC_Genin", true, "Mc_Genin", "MC_Genin"),
        detail("MC_Genin", "MC_DirEx", true),
        detail("MC_Genin", "MC_DirEx_Flat", false),
        detail("MC_Genin", "MC_OvhEx", true),
        detail("MC_Genin", "MC_OvhEx_Flat", false),
        firstLevel("Va_Genin", true),
        detail("Va_Genin", "Va_DirEx", false),
        detail("Va_Genin", "Va_OvhEx", false),
    };
    for (HdbCopyTable& table : tables) {
        // The filter names Lv_Genin, which the statements of all the Lv_ tables join, so details
        // of a livestock row that is left out are left out with it.
        if (table.read.table.startsWith(QLatin1String("Lv_"))) {
            table.read.livestockFilter = true;
            table.read.sql += kLivestockFilter;
        }
    }
    return tables;
}

int integerOf(const QVariant& value)
{
    return value.isValid() ? value.toInt() : 0;
}

// The changes made to the farm file's rows on their way into the ranking
// database, row by row in the order they are read.
class RowAdjustment
{
public:
    // Looks up the columns once per table. An index that stays negative, because the table is not
    // concerned or lacks the column, switches off the matching step in apply.
    RowAdjustment(const QString& table, const FarmFileRows& rows)
    {
        // The table names are compared as the copy order spells them.
        if (table == QLatin1String("Fm_Genin") || table == QLatin1String("Cp_Genin") ||
            table == QLatin1String("Lv_Genin"))
            m_sortList = rows.ColumnIndex(QStringLiteral("SpecialSortList"));
        if (table == QLatin1String("Lv_Genin")) {
            m_combined = rows.ColumnIndex(QStringLiteral("Combined"));
            m_livestockCode = rows.ColumnIndex(QStringLiteral("LivestockHistoricCode"));
            m_duplicateCount = rows.ColumnIndex(QStringLiteral("DuplicateCount"));
        }
        if (table == QLatin1String("MC_Genin")) {
            m_marketCode = rows.ColumnIndex(QStringLiteral("MktChHistoricCode"));
            m_duplicateCount = rows.ColumnIndex(QStringLiteral("DuplicateCount"));
        }
    }

    void apply(std::vector<QVariant>& row)
    {
        // Reports take every list as codes each ended by ";", the empty
        // list included.
        if (m_sortList >= 0 && row[m_sortList].toString().isEmpty())
            row[m_sortList] = QStringLiteral(";");
        if (m_combined >= 0 && m_livestockCode >= 0 && m_duplicateCount >= 0 &&
            integerOf(row[m_livestockCode]) == 2420) {
            // A combined dairy herd in state 5 is loaded as the plain herd
            // (101); each kind keeps its own numbering of duplicates.
            const int combined = integerOf(row[m_combined]);
            // Two rows with Combined 5 and one with 4 between them get the duplicate counts 0, 0
            // and 1, as each kind has its own counter. A row with Combined 0 keeps its values.
            if (combined == 5) {
                row[m_livestockCode] = 101;
                row[m_combined] = 0;
                row[m_duplicateCount] = m_combinedFive++;
            } else if (combined == 4) {
                row[m_duplicateCount] = m_combinedFour++;
            }
        }
        if (m_marketCode >= 0 && m_duplicateCount >= 0) {
            // A code met for the first time starts at 0, so rows with the codes 10, 20, 10 are
            // numbered 0, 0, 1. The numbering starts again for each table read, as each has its
            // own RowAdjustment.
            int& next = m_marketNumbers[integerOf(row[m_marketCode])];
            row[m_duplicateCount] = next++;
        }
    }

private:
    int m_sortList = -1;
    int m_combined = -1;
    int m_livestockCode = -1;
    int m_duplicateCount = -1;
    int m_marketCode = -1;
    int m_combinedFive = 0;
    int m_combinedFour = 0;
    QHash<int, int> m_marketNumbers;
};

} // namespace

// The insert of a target table for one list of source columns: which
// source column goes to which parameter, as which target column.
struct FarmTableCopy::Insert
{
    // Joins a place in the source row to a place in the insert; the column is the target's, since
    // its type decides the conversion.
    struct Field
    {
        int source;
        int parameter;
        FarmFileColumn column;
    };
    std::unique_ptr<SqlStatement> statement;
    std::vector<Field> mapping;
    QString unmatched; // the first source column the target lacks
};

struct FarmTableCopy::Target
{
    QString table;
    // The target's columns with the types and sizes the farm file's values
    // are converted to.
    std::vector<FarmFileColumn> columns;
    // Files may list a table's columns in different orders, so one target can have several
    // inserts.
    QHash<QString, std::shared_ptr<Insert>> inserts; // by the source's column list
};

// The cached statements belong to the connection they were prepared on, so copies that share this
// object must use the same ranking connection.
class FarmTableTargets
{
public:
    QHash<QString, std::shared_ptr<FarmTableCopy::Target>> byTable;
};

std::shared_ptr<FarmTableTargets> NewFarmTableTargets()
{
    return std::make_shared<FarmTableTargets>();
}

const std::vector<HdbCopyTable>& HdbCopyTables()
{
    // Built on the first call and then kept, so the references handed out stay valid.
    static const std::vector<HdbCopyTable> tables = buildCopyTables();
    return tables;
}

// The load result is held by reference, so the caller sees a failure at once. Without shared
// targets the copy makes its own.
FarmTableCopy::FarmTableCopy(FarmFileSource& source, TSqlConnection& ranking, MessageSink& messages, int& loadResult,
                             std::shared_ptr<FarmTableTargets> targets)
    : m_source(source),
      m_ranking(ranking),
      m_messages(messages),
      m_loadResult(loadResult),
      m_targets(targets ? std::move(targets) : NewFarmTableTargets())
{ }

FarmTableCopy::~FarmTableCopy() = default;

void FarmTableCopy::CopyFarmYear(const QString& hdbMainDataId, int analysisType)
{
    for (const HdbCopyTable& table : HdbCopyTables()) {
        // Tested before each table, so a failure ends the copy and a result that is already bad on
        // entry copies nothing. Rows inserted up to then are not taken back here.
        if (m_loadResult != lrLoadSuccessful)
            return;
        if (!table.analysisOnly || analysisType == 0)
            AddOneHdbTable(table, hdbMainDataId);
    }
}

void FarmTableCopy::fail(const QString& message)
{
    // The untranslated text is kept for the caller while the message sink gets the translated one;
    // after several failures the last text remains.
    m_lastError = message;
    m_messages.error(LdTranslate(message));
    m_loadResult = lrLoadFailed;
}

FarmTableCopy::Target& FarmTableCopy::targetFor(const HdbCopyTable& table)
{
    std::shared_ptr<Target>& target = m_targets->byTable[table.read.table];
    if (!target) {
        TSqlQuery empty;
        empty.SetConnection(&m_ranking);
        empty.SetSQL(QStringLiteral("select * from ") + table.read.table + QStringLiteral(" where ") +
                     table.keyFieldName + QStringLiteral(" = ") + SqlQuote(kNoRowKey));
        empty.Open();
        auto read = std::make_shared<Target>();
        read->table = table.read.table;
        for (const TFieldDef& def : empty.FieldDefs())
            read->columns.push_back({def.Name, def.DataType, def.Size});
        empty.Close();
        // Stored only after the read has succeeded. If it raises, the entry stays null and the
        // next call tries again.
        target = read;
    }
    return *target;
}

FarmTableCopy::Insert& FarmTableCopy::insertFor(Target& target, const FarmFileRows& rows)
{
    QStringList sourceColumns;
    for (int i = 0; i < rows.ColumnCount(); ++i)
        sourceColumns << rows.ColumnName(i);
    // The key is the source's column names in their order, so another order gets its own mapping
    // and statement.
    std::shared_ptr<Insert>& insert = target.inserts[sourceColumns.join(QLatin1Char(','))];
    if (!insert) {
        auto made = std::make_shared<Insert>();
        // Columns by name, so a table whose columns stand in another order
        // still arrives whole.
        QStringList names;
        for (int i = 0; i < sourceColumns.size(); ++i) {
            bool matched = false;
            for (const FarmFileColumn& column : target.columns) {
                if (column.name.compare(sourceColumns[i], Qt::CaseInsensitive) == 0) {
                    // The parameter number is the count of names matched so far. If the source has
                    // A, X, B and the target lacks X, A goes to parameter 0, B to 1, and X is
                    // noted as unmatched.
                    made->mapping.push_back({i, int(names.size()), column});
                    names << SqlQuoteName(column.name);
                    matched = true;
                    break;
                }
            }
            if (!matched && made->unmatched.isEmpty())
                made->unmatched = sourceColumns[i];
        }
        // One mark per matched column: three names give "?, ?, ?".
        QString marks = QStringLiteral("?");
        for (int i = 1; i < names.size(); ++i)
            marks += QStringLiteral(", ?");
        made->statement = std::make_unique<SqlStatement>(
            m_ranking,
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(SqlQuoteName(target.table), names.join(QStringLiteral(", ")), marks));
        insert = made;
    }
    return *insert;
}

void FarmTableCopy::AddOneHdbTable(const HdbCopyTable& table, const QString& hdbMainDataId)
{
    const QString& name = table.read.table;
    std::unique_ptr<FarmFileRows> rows;
    // False has two meanings here: the farm-year has no rows in this table, which leaves the load
    // result alone, or the read failed and fail has been called. Both end this table.
    if (!readFarmFile(name, [&] {
            rows = m_source.OpenFarmYearTable(table.read, hdbMainDataId);
            return rows->Next();
        }))
        return;
    Insert* insert = nullptr;
    try {
        Target& target = targetFor(table);
        // Equal counts together with no unmatched source name are what show that both sides have
        // the same columns; neither test is enough alone.
        if (rows->ColumnCount() != int(target.columns.size())) {
            fail(kFieldCountMismatchText + name + QStringLiteral("\r   Lindero = ") +
                 QString::number(rows->ColumnCount()) + QStringLiteral("\r   Velmor/Qvn = ") +
                 QString::number(target.columns.size()));
            return;
        }
        insert = &insertFor(target, *rows);
    } catch (const Exception& e) {
        fail(kOpenTargetTableErrorText + name + QStringLiteral(", Message = [") + e.Message() + QLatin1Char(']'));
        return;
    }
    if (!insert->unmatched.isEmpty()) {
        // As many columns on both sides, but not the same ones: a column
        // renamed on one side would otherwise lose its values unseen.
        fail(kFieldTransferErrorText + insert->unmatched);
        return;
    }
    RowAdjustment adjustment(name, *rows);
    std::vector<QVariant> row(size_t(rows->ColumnCount()));
    // The first row was already fetched by the Next above, so the loop takes the values first and
    // moves on at its end.
    bool more = true;
    while (more) {
        if (!readFarmFile(name, [&] {
                for (int i = 0; i < int(row.size()); ++i)
                    row[size_t(i)] = rows->Value(i);
                return true;
            }))
            return;
        adjustment.apply(row);
        // A row with a field that could not be converted is not inserted, and the rest of the
        // table is not read.
        if (!transferRow(*insert, row) || !postRow(*insert, name))
            return;
        if (!readFarmFile(name, [&] {
                // The end of the rows is passed out through more, while the lambda answers true,
                // so that a false from readFarmFile means an error here.
                more = rows->Next();
                return true;
            }))
            return;
    }
}

// Runs one reading step and turns an Exception into a reported failure naming the table, which
// keeps errors of the farm file apart from those of the ranking database.
bool FarmTableCopy::readFarmFile(const QString& table, const std::function<bool()>& read)
{
    try {
        return read();
    } catch (const Exception& e) {
        fail(kReadFarmTableErrorText + table + QStringLiteral(", Message = [") + e.Message() + QLatin1Char(']'));
        return false;
    }
}

bool FarmTableCopy::transferRow(Insert& insert, const std::vector<QVariant>& row)
{
    // Every field is tried, so each one that cannot be copied is reported;
    // the row then goes no further.
    bool transferred = true;
    for (const Insert::Field& field : insert.mapping) {
        try {
            // The statement is reused from row to row. Each parameter is bound anew, so no value
            // of the row before is left in it.
            insert.statement->bind(field.parameter, FarmFileValue(field.column, row[size_t(field.source)]));
        } catch (const EConvertError&) {
            fail(kFieldTransferErrorText + field.column.name);
            transferred = false;
        }
    }
    return transferred;
}

bool FarmTableCopy::postRow(Insert& insert, const QString& table)
{
    try {
        // Inserts the values transferRow has just bound, so it must follow a transfer that
        // answered true.
        insert.statement->execute();
        return true;
    } catch (const Exception& e) {
        fail(kPostDataErrorText + table + QStringLiteral(", Message = [") + e.Message() + QLatin1Char(']'));
        return false;
    }
}
