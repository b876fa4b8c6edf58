// The error codes of the formula evaluator (ExpressionEvaluator::lastError);
// 0 is success, as callers have always tested it.
#pragma once

enum class ExpressionError {
    None = 0,
    Syntax = 1,          // malformed text: a stray or missing operator, bracket or argument, an empty text
    UnknownFunction = 2, // a name followed by "(" that is no function
    ArgumentCount = 3,   // a function called with too many or too few arguments
    NotFinite = 4,       // the value is infinite or not a number (division by zero, overflow)
};
