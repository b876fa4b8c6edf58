// The report control switches the benchmark reads from the ranking
// client's control-options row (cdsRepControlOpts): each False when the row
// or its field is missing.
#pragma once

class TdmVelmorDbClient;

struct BenchControlOptions
{
    bool ShowMedianNotAverage = false;
    bool HighlightAllEntAsOne = false;
    bool UseCropAveForThermo = false;
    bool ShowNameInPopUpBox = false;

    static BenchControlOptions Read(const TdmVelmorDbClient* client);
};
