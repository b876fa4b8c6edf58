// Labels of the crop practices.  A crop type code 1-15 combines the bits
// establish (1), double crop (2), irrigated (4) and normal (8); every label
// is 12 characters wide, trailing blanks included, so report columns line up.
#pragma once

#include <QString>
#include <array>

// Indexed by crop type code; entry 0 is empty.
extern const std::array<const char*, 16> LdCropPracticeLabels;

// The label the reports show for a crop type: crop type 0 shows as
// "Normal", codes outside 0-15 have no label.
QString CropPracticeLabelForType(int cropType);
