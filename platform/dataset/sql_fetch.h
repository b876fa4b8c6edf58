// Reading query results into dataset rows, shared by TSqlQuery and the
// providers (internal to the dataset layer).  Statements are stepped on the
// engine handle; each value is converted once to the stored form of its
// field type.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/dataset/data_store.h"
#include "platform/dataset/param.h"

class TSqlQuery;
class SqlStatement;

class SqlFetch
{
public:
    // The rows of `sql` run for `query` (its connection, keys and update
    // table), with its detail queries nested in each row when asked.
    // Raises ESqlError / EDatabaseError on failure.
    static std::shared_ptr<DataStore> readQuery(const TSqlQuery& query, const QString& sql, const TParams& params,
                                                bool withDetails);
    // The same rows handed to `take` in stores of at most `rows` rows each,
    // one store read after the other was taken (at least one, maybe empty),
    // all of one shape; nothing is kept by a result cache.  Columns without
    // a declared type are typed by all their values, so such a result comes
    // as one store.
    static void readInPortions(const TSqlQuery& query, const QString& sql, const TParams& params, size_t rows,
                               const std::function<void(std::shared_ptr<DataStore>)>& take);
    // Binds named markers from `params` (then from `fallback`), "?" markers
    // in order; a marker without a value is bound as null.
    static void bindParams(SqlStatement& statement, const TParams& params, const TParams* fallback = nullptr);
    // The current row's column in the stored form of `type`.
    static QVariant columnValue(const SqlStatement& statement, int column, TFieldType type);
    // The field type for a declared column type ("VARCHAR(40)" -> ftString, 40).
    static TFieldType fieldTypeOf(const QString& declType, int* size);
    // The first table after FROM, without quotes; empty when there is none.
    static QString tableNameOf(const QString& sql);
};
