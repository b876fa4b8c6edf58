// Copying between datasets: one record, all records, field definitions, and
// emptying a dataset.  Fields are matched by name, so source and
// destination need not have the same layout.
#pragma once

#include <QString>
#include <QStringList>

class TClientDataSet;
class TDataSet;

// Appends to Dest one record with the values of Source's current record,
// fields from index FirstField on (by name; names Dest lacks are skipped),
// and NewKey as text in Dest's first field when NewKey is not empty.  When
// Source and Dest are the same dataset the record is appended through a
// second cursor, so Source stays on the record being copied.  Errors are not
// caught.
void CopyCurrentRecord(TDataSet* Source, TDataSet* Dest, const QString& NewKey, int FirstField);
// Deletes every visible record of an open dataset; a closed one is left alone.
void DeleteAllRecords(TDataSet* DataSet);
// Closes Dest and gives it Source's field definitions (name, type, size,
// required), without nested-dataset fields; with CreateDataSet Dest is
// created empty.
void CopyFieldDefs(TClientDataSet* Source, TClientDataSet* Dest, bool CreateDataSet);
// Appends a copy of every Source record to Dest (fields from FirstField on,
// by name).  A value that cannot be set cancels that record and ends the
// copy: the answer is then False, and the records before it stay.
bool CopyAllRecords(TDataSet* Source, TDataSet* Dest, int FirstField);

// Sets the fields of Dest's record being edited from Source's current
// record, from FirstField on, by name; nested-dataset fields, names Dest
// lacks and (when FieldNames is given) names not in it are skipped.  A value
// that cannot be set makes the answer False; the others are still copied.
bool CopyFieldValues(TDataSet* Source, TDataSet* Dest, int FirstField, const QStringList* FieldNames = nullptr);
