// The sections of the database window that the shell offers itself (the
// database information reports) and its report-header design host, by
// class name.  The program registers them at start-up beside the sections
// of the farm tools and the report kinds.
//
//     SectionRegistry sections;
//     RegisterShellSections(sections);
#pragma once

class SectionRegistry;

void RegisterShellSections(SectionRegistry& Registry);
