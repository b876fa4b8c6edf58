/*
 * Adds three scalar functions to an SQLite connection through one helper, which raises when the
 * engine refuses. While a query runs, the engine calls the matching callback with its argument
 * values, and the callback leaves a result or an error in the context. Int and IIf classify their
 * first argument as number, null or neither; Nz looks only at its stored type.
 */
#include "platform/sql/jet_functions.h"

#include <cmath>
#include <sqlite3.h>

#include "platform/sql/sql_error.h"

namespace {

const char kTypeMismatch[] = "Data type mismatch in criteria expression.";

// The numeric class of an argument after the engine's numeric conversion of
// texts; -1 for a text or BLOB that is no number.
int numericClass(sqlite3_value* value)
{
    // This also converts the value in place: a text '12' becomes an integer, and the callers'
    // later numeric reads see that number.
    const int type = sqlite3_value_numeric_type(value);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT || type == SQLITE_NULL)
        return type;
    return -1;
}

void jetInt(sqlite3_context* context, int, sqlite3_value** argv)
{
    switch (numericClass(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int64(context, sqlite3_value_int64(argv[0]));
        return;
    case SQLITE_FLOAT: {
        const double floored = std::floor(sqlite3_value_double(argv[0]));
        // The limits lie just inside the 64-bit range (about 9.223e18), beyond which the cast is
        // undefined. So -8.4 gives the integer -9, while 1e19 stays a double.
        if (floored >= -9.2e18 && floored <= 9.2e18)
            sqlite3_result_int64(context, static_cast<sqlite3_int64>(floored));
        else
            sqlite3_result_double(context, floored);
        return;
    }
    default:
        sqlite3_result_error(context, kTypeMismatch, -1);
    }
}

void jetIIf(sqlite3_context* context, int, sqlite3_value** argv)
{
    bool condition = false;
    switch (numericClass(argv[0])) {
    case SQLITE_NULL:
        condition = false;
        break;
    case SQLITE_INTEGER:
        condition = sqlite3_value_int64(argv[0]) != 0;
        break;
    case SQLITE_FLOAT:
        condition = sqlite3_value_double(argv[0]) != 0.0;
        break;
    default:
        sqlite3_result_error(context, kTypeMismatch, -1);
        return;
    }
    // Both branches were evaluated before the call, so an error in the one not chosen still fails
    // the query.
    sqlite3_result_value(context, argv[condition ? 1 : 2]);
}

void jetNz(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(context, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(context, argv[1]);
    else
        sqlite3_result_text(context, "", 0, SQLITE_STATIC);
}

void add(sqlite3* handle, const char* name, int argc, void (*function)(sqlite3_context*, int, sqlite3_value**))
{
    const int rc = sqlite3_create_function_v2(handle, name, argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                              nullptr, function, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw ESqlError(QStringLiteral("Cannot register the SQL function %1: %2")
                            .arg(QString::fromLatin1(name), QString::fromUtf8(sqlite3_errmsg(handle))),
                        rc);
}

} // namespace

void RegisterJetFunctions(sqlite3* handle)
{
    add(handle, "Int", 1, jetInt);
    add(handle, "IIf", 3, jetIIf);
    // SQLite tells functions apart by name and argument count, so each form needs its own entry.
    add(handle, "Nz", 1, jetNz);
    add(handle, "Nz", 2, jetNz);
}
