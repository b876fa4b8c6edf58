// The messages of the formula evaluator (ExpressionEvaluator::errorMessage),
// in one place so code and tests share them.
#pragma once

#include <QString>

// Arguments: the position (counted from 0), then the text found there.
inline const QString kExprSyntaxError = QStringLiteral("Syntax error at position %1");
inline const QString kExprSyntaxErrorNear = QStringLiteral("Syntax error at position %1 near \"%2\"");
// Arguments: the function's name as written, then its position.
inline const QString kExprUnknownFunction = QStringLiteral("Unknown function \"%1\" at position %2");
inline const QString kExprArgumentCount = QStringLiteral("Wrong number of arguments for \"%1\" at position %2");
inline const QString kExprNotFinite = QStringLiteral("The formula has no finite value (division by zero or overflow)");
inline const QString kExprInvalidName = QStringLiteral("\"%1\" is not a valid formula name");
