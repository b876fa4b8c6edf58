// The functions of the old database engine's SQL that SQLite lacks, added to
// a connection so the system's query texts run unchanged:
//   Int(x)        the next lower whole number (Int(-8.4) = -9, unlike CAST)
//   IIf(c, a, b)  a when c is true (non-zero), b when c is false or null
//   Nz(x[, d])    x, or d (an empty text when omitted) when x is null
// A text argument that is not a number raises "Data type mismatch in
// criteria expression." as the old engine did.
#pragma once

struct sqlite3;

// Registers the functions on the handle; raises ESqlError on failure.
void RegisterJetFunctions(sqlite3* handle);
