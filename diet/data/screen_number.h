#pragma once
// The number format of the analysis screens and the diet list: "##.###" below 99.995, "######"
// below 999900, else "#######" starting one column further left; a negative value is a dash. A
// number too wide for seven places fills them with "*".
#include <string>

namespace dietrix::diet {

struct ScreenNumber {
    std::string text;
    int columnShift = 0;  // -1 when the text starts one column left of its place
};

ScreenNumber screenNumber(double v);

}  // namespace dietrix::diet
