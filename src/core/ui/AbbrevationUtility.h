#pragma once
// Short money texts: millions as M, billions as B.
#include <string>

class AbbrevationUtility {
public:
    // floor(number / threshold) followed by the suffix of the largest threshold that |number|
    // reaches; below every threshold the number's own text (up to seven significant digits).
    static std::string AbbreviateNumber(float number);
};
