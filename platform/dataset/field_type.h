// The enumerations of the dataset layer, named as the Delphi database units
// name them so that ported code reads the same: field types, dataset states,
// update kinds and statuses, reconcile actions, locate and provider options.
#pragma once

#include <QFlags>
#include <QString>

// Field types.  The numbers are part of the data-packet format: never
// renumber, only add.
enum TFieldType {
    ftUnknown = 0,
    ftString = 1,   // text with a maximum length (Size)
    ftSmallint = 2, // 16-bit integer
    ftInteger = 3,  // 32-bit integer
    ftWord = 4,     // 16-bit unsigned integer
    ftBoolean = 5,
    ftFloat = 6,       // double
    ftCurrency = 7,    // double shown as money
    ftBCD = 8,         // fixed-point number, held as double
    ftDate = 9,        // QDate
    ftTime = 10,       // QTime
    ftDateTime = 11,   // QDateTime
    ftBlob = 12,       // QByteArray
    ftMemo = 13,       // text without a maximum length
    ftAutoInc = 14,    // 32-bit integer given by the database
    ftWideString = 15, // text with a maximum length (Size)
    ftLargeint = 16,   // 64-bit integer
    ftGuid = 17,       // braced GUID text, 38 characters
    ftDataSet = 18,    // nested detail rows
    ftFMTBcd = 19,     // fixed-point number, held as double
    ftWideMemo = 20,   // text without a maximum length
};

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// The change-log status of a row.
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

// What a refused row of an applied change log was meant to do.
enum TUpdateKind { ukModify, ukInsert, ukDelete };

// The answer to a refused row (see TClientDataSet::ApplyUpdates).
enum TReconcileAction { raSkip, raAbort, raMerge, raCorrect, raCancel, raRefresh };

enum TLocateOption { loCaseInsensitive = 0x1 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

// How a provider finds the database row of a changed row: by the key fields
// only, or by every field's value as read.
enum TUpdateMode { upWhereAll, upWhereKeyOnly };

enum TProviderOption {
    poCascadeDeletes = 0x01,          // deleting a master row deletes its detail rows
    poCascadeUpdates = 0x02,          // changing a master key changes its details' link
    poAllowMultiRecordUpdates = 0x04, // one changed row may change several database rows
    poAutoRefresh = 0x08,             // applied rows take back the values the
    poPropogateChanges = 0x10,        //   database holds afterwards (either flag)
    poAllowCommandText = 0x20,        // clients may send their own SQL text
};
Q_DECLARE_FLAGS(TProviderOptions, TProviderOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TProviderOptions)

enum TDataEvent { deDataSetChange, deRecordChange, deDataSetScroll };

// Field-type groups the layer and its users ask about.
bool IsTextFieldType(TFieldType type);     // string, wide string, memo, wide memo, GUID
bool IsIntegerFieldType(TFieldType type);  // small, integer, word, large, auto-increment
bool IsFloatFieldType(TFieldType type);    // float, currency, BCD, FMTBcd
bool IsDateTimeFieldType(TFieldType type); // date, time, date-time
bool IsBlobFieldType(TFieldType type);     // BLOB, memo, wide memo
// "ftWideString" and so on, for messages.
QString FieldTypeName(TFieldType type);
