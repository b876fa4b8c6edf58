// The working fields of the stress reports' per-farm (per-borrower)
// records, in the order the calculations fill them: every derived code comes
// after the codes its formula reads.
#pragma once

#include <vector>

#include "platform/dataset/field_type.h"

struct StressWorkingField
{
    int Code;
    const char* Description;
    TFieldType Type;
    int Size;
    // The ranking table the value comes from and its dataset code; none
    // (nullptr, 0) for a computed field.
    const char* Table;
    int DatasetCode;
};

const std::vector<StressWorkingField>& StressCommonFields();
const std::vector<StressWorkingField>& StressFarmFields();
const std::vector<StressWorkingField>& StressBorrowerFields();
