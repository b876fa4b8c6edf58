// The whole-farm pages' registration: the program calls this once at start
// so that the Marbel report master finds a page for each whole-farm section
// code of a run.
//
//     RegisterWholeFarmPages(TMarbelPageRegistry::Global());
#pragma once

class TMarbelPageRegistry;

void RegisterWholeFarmPages(TMarbelPageRegistry& registry);
