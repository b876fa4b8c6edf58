/*
 * Turns a crop type code into its fixed-width label; code 5, irrigated (4) plus establish (1),
 * gives "Irrig, Estab".
 */
#include "core/ld_const.h"

const std::array<const char*, 16> LdCropPracticeLabels = {
    "",
    "Establish   ",
    "Double Crop ",
    "DC, Estab   ",
    "Irrigated   ",
    "Irrig, Estab",
    "Irrig, DC   ",
    "Irr, DC, Est",
    "Normal      ",
    "Norm, Estab ",
    "Norm, DC    ",
    "Nm, DC, Est ",
    "Norm, Irrig ",
    "Nm, Irr, Est",
    "Nm, Irr, DC ",
    "Nm Ir DC Est",
};

QString CropPracticeLabelForType(int cropType)
{
    // Has to come before the range check, which would otherwise reject 0.
    if (cropType == 0)
        cropType = 8;
    if (cropType < 1 || cropType > 15)
        return QString();
    return QString::fromLatin1(LdCropPracticeLabels[size_t(cropType)]);
}
