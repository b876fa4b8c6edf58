// The messages of the farm import, the farm table copy and the deletion
// marks, in one place so that code and tests share them.  Messages pass
// through LdTranslate where they are shown; the step-log lines of the import
// are written as they are (farm_import.cpp).
#pragma once

#include <QString>

// Farm import.  Followed by the error's message and "]".
inline const QString kFileInfoUpdateErrorText =
    QStringLiteral("An error occurred updating the table FileInfo, Message = [");
inline const QString kHdbMainDataAddErrorText =
    QStringLiteral("An error occurred adding data to the table HdbMainData, Message = [");

// Farm table copy.  The table name and the error's message follow as
// shown in farm_table_copy.cpp; a row the database refuses is reported as
// an error of the target table.
inline const QString kReadFarmTableErrorText = QStringLiteral("An error occurred getting Lindero data for table ");
inline const QString kOpenTargetTableErrorText = QStringLiteral("A load error occurred opening the table ");
inline const QString kFieldCountMismatchText = QStringLiteral("AddOneHdbTable - FieldCount mismatch copying ");
// Followed by the name of a farm-file column the target table lacks.
inline const QString kFieldTransferErrorText = QStringLiteral("AddOneHdbTable - Error transferring ");

// Deletion marks.  Followed by the table name.
inline const QString kRemoveEnterpriseErrorText = QStringLiteral("Error removing enterprise from tbale ");
inline const QString kCoverCropLinkedText =
    QStringLiteral("NOTE: You are working on an enterprise marked as a \"Cover Crop\" that has been combined with a "
                   "base crop. If you mark this enterprise as deleted, the combined enterprise will also be marked "
                   "as deleted");
inline const QString kGrownAfterCoverCropLinkedText =
    QStringLiteral("NOTE: You are working on an enterprise marked as \"Grown After A Cover Crop\" that has been "
                   "combined with a \"Cover Crop\". If you mark this enerprise as deleted, the combined enterprise "
                   "will also be marked as deleted");
