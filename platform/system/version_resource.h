// The product version written into a program file so that other programs
// can read it from the file without running it, as the update program reads
// the installed main program's version.  A program embeds it once, in its
// main source file:
//
//     VM_VERSION_RESOURCE("2013.1")
//
// and any program reads it back:
//
//     ReadVersionResource("/usr/lib/velmorqvn/VelmorQvn");   // "2013.1", empty when none
#pragma once

#include <QString>

#define VM_VERSION_RESOURCE_MARKER "@(#)VM-PRODUCT-VERSION="

// The version text is kept in the file even though no code reads it.
#define VM_VERSION_RESOURCE(version)                                                                                   \
    extern "C" [[gnu::used]] const char vmVersionResource[] = VM_VERSION_RESOURCE_MARKER version;

// The version embedded in the file: digits and dots after the marker, up to
// the terminating zero; empty when the file cannot be read or holds none.
QString ReadVersionResource(const QString& programFile);
