#include "diet/diet_screens.h"

namespace dietrix::diet {

DietScreens& dietScreens() {
    static DietScreens screens;
    return screens;
}

}  // namespace dietrix::diet
