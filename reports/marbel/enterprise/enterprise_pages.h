// Registers the crop and livestock enterprise pages with the Marbel page
// registry; the program calls it at start, next to the whole-farm pages.
//
//     RegisterEnterprisePages(TMarbelPageRegistry::Global());
#pragma once

class TMarbelPageRegistry;

void RegisterEnterprisePages(TMarbelPageRegistry& registry);
