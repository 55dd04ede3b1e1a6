#include "diet/data/screen_number.h"

#include "common/numbers.h"

namespace dietrix::diet {

ScreenNumber screenNumber(double v) {
    if (v < 0) return {"   -  ", 0};
    if (v < 99.995) return {formatFitted(v, "##.###"), 0};
    if (v < 999900) return {formatFitted(v, "######"), 0};
    return {formatFitted(v, "#######"), -1};
}

}  // namespace dietrix::diet
