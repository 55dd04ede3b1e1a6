#pragma once
// The programs of the suite by name and the request codes they hand over with. A hand-over is a
// program's run returning the name of the program to start next; the request code in the working
// state tells the receiver what is asked of it. Every sender and receiver uses these names.
namespace dietrix {

namespace program {
inline constexpr const char* Launcher = "dqintro";      // the program selection menu
inline constexpr const char* Diet = "dqprog";           // the diet analysis
inline constexpr const char* Sort = "dqprog2";          // the nutrient sort and value tables
inline constexpr const char* Editor = "dqwp";           // the report comments editor
inline constexpr const char* Fitness = "dqtrim";        // the fitness program
inline constexpr const char* DataBaseEditor = "dqmod";  // the food data base editor
}  // namespace program

// Request codes, set by the diet program before it hands over. 0 is a first start of the diet
// program; any code above 0 is a hand-back, which keeps the working state and shows the menu the
// diet program left.
namespace request {
inline constexpr int FirstStart = 0;
inline constexpr int Editor = 9;
inline constexpr int Launcher = 12;
inline constexpr int LoadDiet = 13;
inline constexpr int LoadRecipe = 14;
inline constexpr int SaveDiet = 15;
inline constexpr int TabularAnalysis = 18;
inline constexpr int SortByNutrient = 19;
}  // namespace request

// The tiers of the common area each program holds (tiers 1 to N): tier 1 everyone, tier 2 all
// but the fitness program, tier 3 (the diet analysis) the diet program, the sort and the editor.
namespace tiers {
inline constexpr int Launcher = 2;
inline constexpr int Diet = 3;
inline constexpr int Sort = 3;
inline constexpr int Editor = 3;
inline constexpr int Fitness = 1;
inline constexpr int DataBaseEditor = 2;
}  // namespace tiers

}  // namespace dietrix
