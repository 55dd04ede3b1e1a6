#include "bench/bench_setup.h"

#include <stdexcept>

#include "diet/data/units.h"
#include "diet/diet_program.h"
#include "launcher/config_files.h"

namespace dietrix::bench {

Key ListTerminal::readKey() {
    if (next_ >= keys_.size()) throw ScriptEnded{};
    return keys_[next_++];
}

bool ListTerminal::keyWaiting() {
    if (next_ >= keys_.size()) throw ScriptEnded{};
    return true;
}

DietSession::DietSession(const std::filesystem::path& dir) {
    Options options;
    options.dataDir = dir;
    options.today = "10-01-1990";
    session_ = std::make_unique<Session>(terminal_, options, registry_);
    launcher::loadConfiguration(session_->area, dir, false);
    diet::DietState& st = diet::startAfresh(*session_);
    st.requestCode = 1;  // as after a first start: the program keeps its state
    const char meals[] = "BMLADE ";
    const int stride = std::max(1, st.foods.index.count() / 20);
    for (int k = 0; st.diet.count < diet::kDietCapacity && k < st.foods.index.count();
         k += stride) {
        const int item = st.foods.index.items[k];
        auto food = diet::readFood(dir, st.foods.index, item);
        if (!food || !(food->portionWeight() > 0)) continue;
        diet::PortionChoice portion;
        portion.gramsPerUnit = food->portionWeight();
        portion.amount = 1;
        portion.portionText = diet::paddedPortionText("SERVING");
        portion.scaleFactor = 1;
        diet::addFood(st.diet, *food, portion, meals[st.diet.count % 7]);
    }
    if (st.diet.count < diet::kDietCapacity)
        throw std::runtime_error("too few foods for a full diet");
    diet::recomputeTotals(st.diet);
    diet::showDietTotals(st);
}

}  // namespace dietrix::bench
