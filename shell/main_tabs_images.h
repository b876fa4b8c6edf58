// The pictures of the database window's image list: section images, the
// images of section commands and of locked items, by their index.
//
//     button->setIcon(MainTabsModuleImage(MainTabsImage::Open));
#pragma once

#include <QIcon>

// A null icon for an index without a picture (-1 included).
QIcon MainTabsModuleImage(int ImageIndex);
