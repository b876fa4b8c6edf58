/*
 * Turns a tree of logged row changes into INSERT, UPDATE and DELETE statements and runs them in
 * one transaction. The walk in applyDelta orders master and detail rows and hands them to
 * applyRecord, which builds the main statement and its cascades, runs them through writeRow and
 * records an outcome. A failed row is reported to the reconcile handler, and the walk goes on
 * unless the handler aborts, the error limit is passed or the engine has ended the transaction.
 * These steps share m_result and m_stop, which apply resets at its start, and the prepared
 * statements, which it drops at its end.
 */
#include "platform/dataset/sql_resolver.h"

#include <QScopeGuard>
#include <optional>

#include "platform/dataset/sql_fetch.h"
#include "platform/sql/sql_connection.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/sql_statement.h"
#include "platform/sql/sql_text.h"
#include "platform/sql/sql_transaction.h"

namespace {

const char kRecordChanged[] = "Record not found or changed by another user";
const char kTooManyRecords[] = "Update affected more than one record.";
const char kNoKey[] = "Unable to find record.  No key specified.";
const char kNoTable[] = "Unable to resolve the changes: the update table is not known";

// Guards written values only: whereClause still compares read-only columns.
bool writable(const TFieldDef& def)
{
    return def.DataType != ftDataSet && !def.Origin.isEmpty() && !def.ReadOnly;
}

// One condition on a column; null compares with IS NULL, Booleans by truth
// (old files hold -1 for True), dates by their value whatever the text form.
QString term(const TFieldDef& def, const QVariant& value, std::vector<QVariant>& values)
{
    const QString column = SqlQuoteName(def.Origin);
    // A null adds neither marker nor value, so both stay in step: Id 5 with a null Name gives Id =
    // ? AND Name IS NULL and the single value 5.
    if (!value.isValid())
        return column + QStringLiteral(" IS NULL");
    values.push_back(value);
    if (def.DataType == ftBoolean)
        return QStringLiteral("(") + column + QStringLiteral(" <> 0) = ?");
    if (IsDateTimeFieldType(def.DataType))
        return QStringLiteral("julianday(") + column + QStringLiteral(") = julianday(?)");
    return column + QStringLiteral(" = ?");
}

TRowOutcome appliedRow(quint64 rowId)
{
    TRowOutcome outcome;
    outcome.RowId = rowId;
    outcome.Applied = true;
    return outcome;
}

} // namespace

// The connection and the handler are kept by reference, so both must outlive the resolver.
SqlResolver::SqlResolver(TSqlConnection& connection, TProviderOptions options, TUpdateMode mode,
                         const TDataSetProvider::ReconcileHandler& onError)
    : m_connection(connection), m_options(options), m_mode(mode), m_onError(onError)
{ }

SqlResolver::~SqlResolver() = default;

// Rows that lead to the same text share one statement. The reference stays good until m_statements
// is cleared, because the hash holds pointers and growing it does not move the statements.
SqlStatement& SqlResolver::prepared(const QString& sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        it = m_statements.insert(sql, std::make_shared<SqlStatement>(m_connection, sql));
    return *it.value();
}

// Values are bound by position from 0, so they must stand in the order of the markers in the text.
int SqlResolver::run(const Statement& st)
{
    SqlStatement& statement = prepared(st.sql);
    for (size_t i = 0; i < st.values.size(); ++i)
        statement.bind(int(i), st.values[i]);
    return statement.execute();
}

int SqlResolver::run(const QString& sql)
{
    return prepared(sql).execute();
}

TApplyResult SqlResolver::apply(const TDelta& delta, int maxErrors)
{
    m_maxErrors = maxErrors;
    m_stop = false;
    m_result = TApplyResult();
    {
        SqlTransaction transaction(m_connection);
        applyDelta(delta, false);
        // A negative limit lets any number of refusals pass; 0 allows none.
        const bool tooMany = m_maxErrors >= 0 && m_result.ErrorCount > m_maxErrors;
        // Statements must be finished before the transaction ends.
        for (auto& statement : m_statements)
            statement->reset();
        if (m_stop || tooMany) {
            // The outcomes gathered so far stay as they are, so rows can still be marked Applied
            // after a rollback; Committed tells whether the writes were kept.
            transaction.Rollback();
            m_result.Committed = false;
        } else {
            transaction.Commit();
            m_result.Committed = true;
        }
    }
    m_statements.clear();
    return m_result;
}

// Gives the logged details of a cascaded master delete an outcome at each depth, though no
// statement of their own was run.
void SqlResolver::markApplied(const TDelta& delta)
{
    for (const TDeltaRecord& record : delta.Records) {
        m_result.Outcomes.push_back(appliedRow(record.RowId));
        for (const TDelta& detail : record.Details)
            markApplied(detail);
    }
}

// Goes through the records in log order, depth first: inserts and updates write the master before
// its details, deletes the other way round. Since m_stop is tested before each record, a stop set
// deep in a nested delta ends the outer loops too.
void SqlResolver::applyDelta(const TDelta& delta, bool cascaded)
{
    for (const TDeltaRecord& record : delta.Records) {
        if (m_stop)
            return;
        if (record.UpdateStatus == usDeleted) {
            // Details go first; with cascading deletes the master's delete
            // takes them all.
            if (m_options.testFlag(poCascadeDeletes)) {
                if (applyRecord(delta, record)) {
                    for (const TDelta& detail : record.Details)
                        markApplied(detail);
                }
                continue;
            }
            for (const TDelta& detail : record.Details)
                applyDelta(detail, cascaded);
            if (!m_stop)
                applyRecord(delta, record);
            continue;
        }
        // An unmodified master row is not written and gets no outcome, but its details are still
        // applied.
        bool ok = true;
        if (record.UpdateStatus != usUnmodified)
            ok = applyRecord(delta, record);
        // The details of a refused master row wait with it.
        if (ok) {
            for (const TDelta& detail : record.Details)
                applyDelta(detail, cascaded);
        }
    }
}

// Appends the conditions that pick out the row, and their values behind those already in st, so
// the SET values of an UPDATE stay in front. Without keyOnly each column except blobs is compared,
// so a row in which another user altered one of them no longer matches. When no field qualifies it
// returns false and the text has no WHERE; such a statement must not be run, as it would hit the
// whole table.
bool SqlResolver::whereClause(const TDelta& delta, const RowValues& values, bool keyOnly, Statement& st) const
{
    const TFieldDefs& defs = delta.FieldDefs();
    QStringList terms;
    for (int i = 0; i < defs.Count(); ++i) {
        const TFieldDef& def = defs[i];
        if (def.DataType == ftDataSet || def.Origin.isEmpty())
            continue;
        if (keyOnly ? !def.InKey : IsBlobFieldType(def.DataType))
            continue;
        terms << term(def, values[size_t(i)], st.values);
    }
    if (terms.isEmpty())
        return false;
    st.sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return true;
}

// Reads a stored row into the field layout of the delta, by row number or by key. Returns false
// with out untouched when there is no key or no such row.
bool SqlResolver::findRow(const TDelta& delta, const RowValues& keyValues, bool byRowId, qint64 rowId, RowValues& out,
                          const RowValues& fallback)
{
    Statement st;
    st.sql = QStringLiteral("SELECT * FROM ") + SqlQuoteName(delta.TableName());
    if (byRowId) {
        st.sql += QStringLiteral(" WHERE rowid = ?");
        st.values.push_back(rowId);
    } else if (!whereClause(delta, keyValues, true, st)) {
        return false;
    }
    SqlStatement& statement = prepared(st.sql);
    for (size_t i = 0; i < st.values.size(); ++i)
        statement.bind(int(i), st.values[i]);
    // The statement is kept for the next row: it must not stay open on this one.
    const auto finish = qScopeGuard([&] { statement.reset(); });
    if (!statement.step())
        return false;
    const TFieldDefs& defs = delta.FieldDefs();
    // Fields the table does not return, such as nested datasets, keep their fallback value.
    out = fallback;
    out.resize(size_t(defs.Count()));
    for (int c = 0; c < statement.columnCount(); ++c) {
        const QString name = statement.columnName(c);
        for (int i = 0; i < defs.Count(); ++i) {
            if (defs[i].DataType != ftDataSet && defs[i].Origin.compare(name, Qt::CaseInsensitive) == 0)
                out[size_t(i)] = SqlFetch::columnValue(statement, c, defs[i].DataType);
        }
    }
    return true;
}

SqlResolver::RowStatement SqlResolver::rowStatement(const TDelta& delta, const TDeltaRecord& record,
                                                    Statement& st) const
{
    const TFieldDefs& defs = delta.FieldDefs();
    const QString table = SqlQuoteName(delta.TableName());
    if (record.UpdateStatus == usInserted) {
        QStringList columns, marks;
        for (int i = 0; i < defs.Count(); ++i) {
            // Nulls are left out of an INSERT so that column defaults and automatic numbers apply:
            // a null Id with Name "four" inserts the Name alone.
            if (writable(defs[i]) && record.NewValues[size_t(i)].isValid()) {
                columns << SqlQuoteName(defs[i].Origin);
                marks << QStringLiteral("?");
                st.values.push_back(record.NewValues[size_t(i)]);
            }
        }
        st.sql = columns.isEmpty()
            ? QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES")
            : QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
        return RowStatement::Ready;
    }
    if (record.UpdateStatus == usDeleted) {
        st.sql = QStringLiteral("DELETE FROM ") + table;
    } else {
        QStringList sets;
        for (int i = 0; i < defs.Count(); ++i) {
            // Unlike on insert, a null is written here: Changed alone decides, so clearing a field
            // sets its column to NULL.
            if (writable(defs[i]) && record.Changed[size_t(i)]) {
                sets << SqlQuoteName(defs[i].Origin) + QStringLiteral(" = ?");
                st.values.push_back(record.NewValues[size_t(i)]);
            }
        }
        // Happens when only fields that cannot be written were changed. The row then counts as
        // applied, and its details still go ahead.
        if (sets.isEmpty())
            return RowStatement::NothingToWrite;
        st.sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    }
    // The old values identify the row because the key itself may have changed: Id 5 to 7 sets 7
    // where Id is 5.
    return whereClause(delta, record.OldValues, m_mode == upWhereKeyOnly, st) ? RowStatement::Ready
                                                                              : RowStatement::NoKey;
}

// The slot index runs in parallel over nestedFields, links and childMeta; in a link, first is the
// master's field and second the child's. Inserts get no cascades, and only direct detail tables
// are covered, not those below them.
std::vector<SqlResolver::Statement> SqlResolver::cascadeStatements(const TDelta& delta,
                                                                   const TDeltaRecord& record) const
{
    const StoreMeta& meta = *delta.Meta;
    const bool isDelete = record.UpdateStatus == usDeleted;
    const bool isUpdate = !isDelete && record.UpdateStatus != usInserted;
    std::vector<Statement> cascades;
    for (size_t slot = 0; slot < meta.nestedFields.size(); ++slot) {
        const auto& links = meta.links[slot];
        const StoreMeta& child = *meta.childMeta[slot];
        if (links.empty() || child.tableName.isEmpty())
            continue;
        if (isDelete && m_options.testFlag(poCascadeDeletes)) {
            Statement st;
            st.sql = QStringLiteral("DELETE FROM ") + SqlQuoteName(child.tableName);
            QStringList terms;
            for (const auto& link : links)
                terms << term(child.defs[link.second], record.OldValues[size_t(link.first)], st.values);
            st.sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
            cascades.push_back(std::move(st));
        } else if (isUpdate && m_options.testFlag(poCascadeUpdates)) {
            bool changed = false;
            // Children follow only when a link value changed: a master going from 5 to 7 moves its
            // children along, while a new Name leaves them alone.
            for (const auto& link : links)
                changed = changed || record.Changed[size_t(link.first)];
            if (!changed)
                continue;
            Statement st;
            QStringList sets, terms;
            for (const auto& link : links) {
                sets << SqlQuoteName(child.defs[link.second].Origin) + QStringLiteral(" = ?");
                st.values.push_back(record.NewValues[size_t(link.first)]);
            }
            // A second pass is needed because all SET markers precede the WHERE markers: two links
            // give the values new, new, old, old.
            for (const auto& link : links)
                terms << term(child.defs[link.second], record.OldValues[size_t(link.first)], st.values);
            st.sql = QStringLiteral("UPDATE ") + SqlQuoteName(child.tableName) + QStringLiteral(" SET ") +
                sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
            cascades.push_back(std::move(st));
        }
    }
    return cascades;
}

void SqlResolver::writeRow(const TDeltaRecord& record, const Statement& main, const std::vector<Statement>& cascades,
                           QString& context)
{
    const bool isInsert = record.UpdateStatus == usInserted;
    const bool isDelete = record.UpdateStatus == usDeleted;
    const bool multi = m_options.testFlag(poAllowMultiRecordUpdates);
    // A savepoint lets one row be undone on its own: several statements, or
    // a statement that may change more rows than it should.
    std::optional<SqlTransaction> row;
    // An insert has no cascades, and a lone statement that may change several rows is refused only
    // when it changed none, so neither needs a savepoint.
    if (!cascades.empty() || (!isInsert && !multi))
        row.emplace(m_connection);
    const auto runCascades = [&] {
        // The context follows the running statement, so a failing cascade is reported with its own
        // text.
        for (const Statement& st : cascades) {
            context = st.sql;
            run(st);
        }
        context = main.sql;
    };

    // Details go before their master row, new link values after it.
    if (isDelete)
        runCascades();
    const int changed = run(main);
    // A count of 0 means the conditions no longer match a row. On a delete the cascades have
    // already run; throwing skips the Commit below, which undoes them.
    if (!isInsert && changed == 0)
        throw ESqlError(QString::fromLatin1(kRecordChanged));
    if (!isInsert && changed > 1 && !multi)
        throw ESqlError(QString::fromLatin1(kTooManyRecords));
    if (!isDelete && !isInsert)
        runCascades();
    if (row)
        row->Commit();
}

// Reads the row back when an option asks for it, or after an insert into a table with an ftAutoInc
// field, whose number the client cannot know yet.
TRowOutcome SqlResolver::appliedOutcome(const TDelta& delta, const TDeltaRecord& record)
{
    TRowOutcome outcome = appliedRow(record.RowId);
    const bool isInsert = record.UpdateStatus == usInserted;
    if (record.UpdateStatus == usDeleted)
        return outcome;
    bool hasAutoInc = false;
    for (const TFieldDef& def : delta.FieldDefs())
        hasAutoInc = hasAutoInc || def.DataType == ftAutoInc;
    const bool refresh = m_options.testFlag(poAutoRefresh) || m_options.testFlag(poPropogateChanges);
    if (!refresh && !(isInsert && hasAutoInc))
        return outcome;
    // The row as the database now holds it (defaults, numbering).
    RowValues stored;
    try {
        // An inserted row is found by the row number just given, as its key may be null in the
        // log; an updated one by its new key, which is the stored one by now.
        const bool found = isInsert
            ? findRow(delta, record.NewValues, true, m_connection.LastInsertRowId(), stored, record.NewValues)
            : findRow(delta, record.NewValues, false, 0, stored, record.NewValues);
        if (found) {
            outcome.Refreshed = true;
            outcome.Values = std::move(stored);
        }
    } catch (const ESqlError&) {
        // A table without row numbers: the client keeps its values.
    }
    return outcome;
}

// Returns true when the row counts as written, which lets applyDelta go on to its details. Each
// path adds one outcome, directly or through refuse.
bool SqlResolver::applyRecord(const TDelta& delta, const TDeltaRecord& record)
{
    if (delta.TableName().isEmpty()) {
        refuse(delta, record, QString::fromLatin1(kNoTable), QString(), 0);
        return false;
    }
    Statement main;
    switch (rowStatement(delta, record, main)) {
    case RowStatement::NoKey:
        refuse(delta, record, QString::fromLatin1(kNoKey), main.sql, 0);
        return false;
    case RowStatement::NothingToWrite:
        m_result.Outcomes.push_back(appliedRow(record.RowId));
        return true;
    case RowStatement::Ready:
        break;
    }

    QString context = main.sql;
    try {
        writeRow(record, main, cascadeStatements(delta, record), context);
    } catch (const ESqlError& e) {
        refuse(delta, record, e.Message(), context, e.ErrorCode());
        // Some failures make the engine roll back the whole transaction: the
        // rows before this one are gone, and rows after it would be written
        // one by one outside any transaction.
        if (!m_connection.InTransaction())
            m_stop = true;
        return false;
    }
    m_result.Outcomes.push_back(appliedOutcome(delta, record));
    return true;
}

void SqlResolver::refuse(const TDelta& delta, const TDeltaRecord& record, const QString& message,
                         const QString& context, int code)
{
    ++m_result.ErrorCount;
    TReconcileRecord reconcile(delta, record);
    RowValues current;
    bool found = false;
    if (!delta.TableName().isEmpty()) {
        try {
            // For a refused insert this finds the row that already holds the key: inserting Id 4
            // twice shows the handler the stored 4.
            const RowValues& key = record.UpdateStatus == usInserted ? record.NewValues : record.OldValues;
            found = findRow(delta, key, false, 0, current, key);
        } catch (const ESqlError&) {
            // The stored row only helps the handler decide; the refusal
            // stands without it.
            found = false;
        }
    }
    if (found)
        reconcile.setCurrent(current);
    const EReconcileError error(message, context, code);
    const TReconcileAction action = m_onError ? m_onError(delta, error, reconcile) : raSkip;

    TRowOutcome outcome;
    outcome.RowId = record.RowId;
    outcome.Applied = false;
    outcome.Action = action;
    outcome.CurrentFound = found;
    outcome.Current = std::move(current);
    // Corrected values are only handed back in the outcome; the row is not written again here.
    if (action == raCorrect) {
        outcome.Values = reconcile.newValues();
        outcome.ValuesAssigned = reconcile.newAssigned();
    }
    m_result.Outcomes.push_back(std::move(outcome));
    // ErrorCount already includes this row, so with a limit of 2 the third refusal stops the walk.
    if (action == raAbort || (m_maxErrors >= 0 && m_result.ErrorCount > m_maxErrors))
        m_stop = true;
}
