// The USDA importer on small fixtures of both layouts: which foods, their portions, names,
// values per portion, categories, sources and exchange estimates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include "diet/data/food_record.h"
#include "diet/data/food_texts.h"
#include "tools/commands.h"
#include "tools/data_files.h"
#include "tools/food_names.h"
#include "tools/food_source.h"
#include "tools/portion_choice.h"
#include "tools_test_support.h"

namespace dietrix::tools {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::ScratchDir;
using testing::sourceData;
using testing::usdaFixtures;
using testing::writeBytes;

struct Imported {
    std::vector<FoodRow> rows;
    std::map<std::string, const FoodRow*> byName;  // by the name without its padding
    std::string report;
};

Imported import(std::vector<std::string> args, const fs::path& out) {
    std::ostringstream o, e;
    args.insert(args.begin(), "import-usda");
    args.push_back(out.string());
    int rc = runDataTool(args, o, e);
    EXPECT_EQ(rc, 0) << e.str();
    Imported result;
    result.report = o.str();
    result.rows = parseFoodSource(readBytes(out), "foods.tsv");
    for (const FoodRow& r : result.rows) {
        std::string name = r.record.name;
        name.erase(name.find_last_not_of(' ') + 1);
        result.byName[name] = &r;
    }
    return result;
}

double value(const FoodRow& r, int slot) {
    return diet::decodeWord(r.record.words[slot]);
}
// The exchange byte of `group` is the one nearest the estimate.
void expectExchange(const FoodRow& r, int group, double estimate) {
    EXPECT_EQ(r.record.exchangeBytes[group - 1], diet::encodeExchangeByte(estimate))
        << "group " << group << ", estimate " << estimate;
}

TEST(UsdaImport, Sr24FilesBecomeFoodsPerPortion) {
    ScratchDir scratch;
    Imported got = import({(usdaFixtures() / "sr24").string()}, scratch / "foods.tsv");
    // Six foods: foods.index names the foods of the release, so the one withdrawn earlier is
    // left out and the renamed olive oil (in deprecated.index too) is in; the calculator entry,
    // which has no value at all, is not a food.
    ASSERT_EQ(got.rows.size(), 6u);
    EXPECT_NE(got.report.find("6 foods imported of 7 (5 generic, 1 brand-name or restaurant; 0 "
                              "kept their item numbers)"),
              std::string::npos)
        << got.report;
    // Generic foods by category first, then the brand-name cereal.
    std::vector<std::string> order;
    for (const FoodRow& r : got.rows) order.push_back(r.record.name.substr(0, 5));
    EXPECT_EQ(order,
              (std::vector<std::string>{"MILK,", "SALT,", "OIL,O", "APPLE", "BEEF,", "CEREA"}));
    for (size_t k = 0; k < got.rows.size(); ++k)
        EXPECT_EQ(got.rows[k].item, static_cast<int>(k + 1));

    // Milk by the cup, before its quart.
    const FoodRow& milk = *got.byName.at("MILK,WHOLE,3.25% MILKFAT");
    EXPECT_EQ(value(milk, 61), kCup);
    const double g = 244 / 100.0;  // hundreds of grams in the portion
    EXPECT_NEAR(value(milk, 0), 100 * g, 0.5);
    EXPECT_NEAR(value(milk, 3), 61 * g, 1);                // energy of the portion
    EXPECT_NEAR(value(milk, 23), (45 + 7 / 12.0) * g, 1);  // RAE from retinol, carotene
    EXPECT_NEAR(value(milk, 38), 51 / 40.0 * g, 0.05);     // vitamin D IU to micrograms
    EXPECT_EQ(value(milk, 62), 1);                         // Dairy and Egg
    EXPECT_EQ(value(milk, 63), 1);                         // USDA SR24
    EXPECT_EQ(value(milk, 7), -1);                         // no fibre figure: no data
    EXPECT_EQ(value(milk, 2), -1);                         // cost
    expectExchange(milk, 1, 4.8 * g / 12);                 // milk exchanges carry 8 g protein each
    expectExchange(milk, 5, 0);
    expectExchange(milk, 6, 3.25 * g / 5);

    const FoodRow& apple = *got.byName.at("APPLES,RAW,WITH SKIN");
    EXPECT_EQ(value(apple, 61), kItem);  // "1 medium"
    EXPECT_FLOAT_EQ(value(apple, 0), 182);
    expectExchange(apple, 3, 13.81 * 1.82 / 15);
    expectExchange(apple, 4, 0);
    EXPECT_EQ(value(apple, 62), 9);

    const FoodRow& oil = *got.byName.at("OIL,OLIVE,SALAD OR COOKING");
    EXPECT_EQ(value(oil, 61), kTbsp);  // fats by the tablespoon, though a cup comes first
    EXPECT_FLOAT_EQ(value(oil, 0), 13.5);
    expectExchange(oil, 6, 13.5 / 5);
    expectExchange(oil, 5, 0);

    const FoodRow& beef = *got.byName.at("BEEF,GROUND,80/20,BRLD");
    EXPECT_EQ(value(beef, 61), kOunce);
    EXPECT_FLOAT_EQ(value(beef, 0), 28.35f);
    EXPECT_NEAR(value(beef, 4), 25.75 * 0.2835, 0.01);
    expectExchange(beef, 5, 25.75 * 0.2835 / 7);
    expectExchange(beef, 6, 0);  // lean meat exchanges carry the fat

    const FoodRow& salt = *got.byName.at("SALT,TABLE");
    EXPECT_EQ(value(salt, 61), k100Gram);  // no household measure
    EXPECT_FLOAT_EQ(value(salt, 0), 100);
    EXPECT_EQ(value(salt, 12), 38760);  // four significant digits

    const FoodRow& cereal = got.rows.back();
    EXPECT_EQ(value(cereal, 61), kCup);
    EXPECT_FLOAT_EQ(value(cereal, 0), 62);  // half a cup weighs 31 g
    EXPECT_EQ(value(cereal, 62), 8);
}

// The whole descriptions and the household measures go beside the food source; a later import
// keeps the item numbers they name and numbers the new foods after them, generic foods first.
TEST(UsdaImport, DescriptionsAndMeasuresKeepItemNumbersAcrossImports) {
    ScratchDir scratch;
    writeBytes(scratch / "descriptions",
               "# dietrix descriptions 1\n50\t13047\told name\n7\t09003\tx\n");
    Imported got = import({(usdaFixtures() / "sr24").string()}, scratch / "foods.tsv");
    std::vector<int> items;
    std::vector<std::string> names;
    for (const FoodRow& r : got.rows) {
        items.push_back(r.item);
        names.push_back(r.record.name.substr(0, 5));
    }
    EXPECT_EQ(items, (std::vector<int>{7, 50, 51, 52, 53, 54}));
    EXPECT_EQ(names,
              (std::vector<std::string>{"APPLE", "BEEF,", "MILK,", "SALT,", "OIL,O", "CEREA"}));
    EXPECT_NE(got.report.find("2 kept their item numbers"), std::string::npos) << got.report;

    std::vector<diet::FoodDescription> d =
        diet::parseDescriptions(readBytes(scratch / "descriptions"), "descriptions");
    ASSERT_EQ(d.size(), 6u);
    EXPECT_EQ(d[1].item, 50);
    EXPECT_EQ(d[1].tableNumber, "13047");
    EXPECT_EQ(d[1].text, "Beef, ground, 80% lean meat / 20% fat, patty, cooked, broiled");
    std::vector<diet::FoodMeasure> m =
        diet::parseMeasures(readBytes(scratch / "measures"), "measures");
    auto apple = std::find_if(m.begin(), m.end(), [](const auto& x) { return x.item == 7; });
    ASSERT_NE(apple, m.end());
    EXPECT_EQ(apple->name, "medium (3\" dia)");
    EXPECT_EQ(apple->grams, 182);

    // The same import again gives the same three files.
    const std::string foods = readBytes(scratch / "foods.tsv");
    const std::string descriptions = readBytes(scratch / "descriptions");
    import({(usdaFixtures() / "sr24").string()}, scratch / "foods.tsv");
    EXPECT_EQ(readBytes(scratch / "foods.tsv"), foods);
    EXPECT_EQ(readBytes(scratch / "descriptions"), descriptions);
}

TEST(UsdaImport, SrLegacyAbbrevWithWeights) {
    ScratchDir scratch;
    fs::path dir = usdaFixtures() / "legacy";
    Imported got = import(
        {"--first-item", "100", (dir / "ABBREV.txt").string(), (dir / "WEIGHT.txt").string()},
        scratch / "foods.tsv");
    ASSERT_EQ(got.rows.size(), 3u);
    EXPECT_EQ(got.rows.front().item, 100);
    const FoodRow& milk = got.rows.front();
    EXPECT_EQ(milk.record.name.substr(0, 9), "MILK,WHL,");
    EXPECT_EQ(value(milk, 61), kCup);
    EXPECT_NEAR(value(milk, 23), 46 * 2.44, 0.05);   // Vit_A_RAE as published
    EXPECT_NEAR(value(milk, 38), 1.3 * 2.44, 0.01);  // Vit_D_mcg
    EXPECT_NEAR(value(milk, 14), 113 * 2.44, 0.5);
    EXPECT_EQ(value(milk, 41), -1);  // ABBREV.txt carries no alcohol
    EXPECT_EQ(value(milk, 63), 2);   // SR Legacy
    const FoodRow& salt = *got.byName.at("SALT,TABLE");
    EXPECT_EQ(value(salt, 61), kTsp);  // spices by the teaspoon
    EXPECT_NEAR(value(salt, 12), 38758 * 0.06, 1);
}

TEST(UsdaImport, AnImportedSourceBuildsAndChecksWhole) {
    ScratchDir scratch;
    fs::path src = scratch / "src", out = scratch / "out";
    fs::create_directories(src);
    for (const char* name : kCopiedFiles) fs::copy_file(sourceData() / name, src / name);
    fs::copy_file(sourceData() / "allowances.tsv", src / "allowances.tsv");
    import({(usdaFixtures() / "sr24").string()}, src / "foods.tsv");
    // The header names the columns by the installation's nutrient abbreviations.
    EXPECT_NE(readBytes(src / "foods.tsv").find("\t3 Kcal kc\t4 Prot g\t"), std::string::npos);
    std::ostringstream o, e;
    ASSERT_EQ(runDataTool({"build", src.string(), out.string()}, o, e), 0) << e.str();
    ASSERT_EQ(runDataTool({"check", out.string()}, o, e), 0) << o.str();
    EXPECT_EQ(readBytes(out / "fd"), "1\n2\n3\n4\n5\n6\n");
}

TEST(UsdaImport, BadTablesAreNamed) {
    ScratchDir scratch;
    testing::writeBytes(scratch / "ABBREV.txt", "~01001~^~BUTTER~^15\n");
    testing::writeBytes(scratch / "WEIGHT.txt", "");
    std::ostringstream o, e;
    EXPECT_EQ(runDataTool({"import-usda", (scratch / "ABBREV.txt").string(),
                           (scratch / "WEIGHT.txt").string(), (scratch / "f.tsv").string()},
                          o, e),
              2);
    EXPECT_NE(e.str().find("ABBREV.txt: line 1: 3 fields, 53 expected"), std::string::npos)
        << e.str();
    EXPECT_EQ(
        runDataTool({"import-usda", (scratch / "nowhere").string(), (scratch / "f.tsv").string()},
                    o, e),
        2);
    EXPECT_NE(e.str().find("nowhere: is not a directory of SR24 food files"), std::string::npos)
        << e.str();
    EXPECT_FALSE(fs::exists(scratch / "f.tsv"));
}

TEST(FoodNames, LongDescriptionsBecomeTwentySixCharactersWithNoWordCut) {
    struct Case {
        const char* description;
        const char* name;
    };
    const Case cases[] = {
        {"Apples, raw, with skin", "APPLES,RAW,WITH SKIN"},
        // Parts that do not fit are left out whole.
        {"Orange juice, chilled, includes from concentrate, with added calcium",
         "ORANGE JUICE,CHILLED"},
        {"Cheese, cottage, creamed, large or small curd", "CHEESE,COTTAGE,CREAMED"},
        {"Beans, snap, green, canned, regular pack, drained solids",
         "BEANS,SNAP,GRN,REG PK,CND"},  // the state goes last
        {"Spaghetti, cooked, enriched, without added salt", "SPAGHETTI,ENR,CKD"},
        {"Chicken, broilers or fryers, breast, meat only, cooked, roasted",
         "CHICKEN,BRLR,BREAST,RSTD"},
        {"Beef, ground, 85% lean meat / 15% fat, raw", "BEEF,GROUND,85/15,RAW"},
        {"Soup, bean with pork, canned, condensed", "SOUP,BEAN W/PORK,CND,COND"},
        // The kind of food, when it cannot come whole, gives its first whole words.
        {"Candies, REESE'S PEANUT BUTTER CUPS", "CANDIES,REESE'S PEANUT"},
    };
    for (const Case& c : cases) {
        std::string got = shortFoodName(c.description);
        EXPECT_LE(got.size(), kFoodNameLength);
        EXPECT_EQ(got, c.name) << c.description;
    }
}

// Foods that would share a name keep the parts that tell them apart; what is still alike is
// numbered after the first, and no word is ever cut.
TEST(FoodNames, NoTwoFoodsShareAName) {
    const std::vector<std::string> descriptions = {
        "Beef, chuck for stew, separable lean and fat, select, cooked, braised",
        "Beef, chuck for stew, separable lean and fat, choice, cooked, braised",
        "Beef, chuck for stew, separable lean and fat, all grades, cooked, braised",
        "Nuts, almonds",
        "Nuts, almonds",
        "Nuts, almonds",
    };
    std::vector<std::string> names = uniqueFoodNames(descriptions);
    EXPECT_EQ(names,
              (std::vector<std::string>{"BEEF,CHUCK FOR STEW,SEL", "BEEF,CHUCK FOR STEW,CHOIC",
                                        "BEEF,CHUCK FOR STEW,LN&FAT", "NUTS,ALMONDS",
                                        "NUTS,ALMONDS 2", "NUTS,ALMONDS 3"}));
}

// Over the shipped foods: no two share a name, and every word of a name is a whole word of the
// food's description, a short form of the table of abbreviations, or the number that tells
// foods of one name apart. Words are compared by their letters and digits.
TEST(FoodNames, ShippedNamesAreUniqueAndCutNoWord) {
    auto tokens = [](const std::string& text) {
        std::set<std::string> out;
        std::string cur;
        for (char c : text + " ") {
            auto u = static_cast<unsigned char>(c);
            if (std::isalnum(u) || c == '\'' || u >= 128) {
                cur += static_cast<char>(std::toupper(u));
            } else {
                if (!cur.empty()) out.insert(cur);
                cur.clear();
            }
        }
        return out;
    };
    std::set<std::string> shortWords;
    for (const std::string& form : nameShortForms()) {
        for (const std::string& t : tokens(form)) shortWords.insert(t);
    }
    std::vector<FoodRow> foods =
        parseFoodSource(readBytes(sourceData() / "foods.tsv"), "foods.tsv");
    std::vector<diet::FoodDescription> descriptions =
        diet::parseDescriptions(readBytes(sourceData() / "descriptions"), "descriptions");
    ASSERT_EQ(foods.size(), descriptions.size());
    std::set<std::string> names;
    int cut = 0;
    for (size_t k = 0; k < foods.size(); ++k) {
        ASSERT_EQ(foods[k].item, descriptions[k].item);
        std::string name = foods[k].record.name;
        name.erase(name.find_last_not_of(' ') + 1);
        EXPECT_TRUE(names.insert(name).second) << name << " stands twice";
        const std::set<std::string> whole = tokens(descriptions[k].text);
        for (const std::string& word : tokens(name)) {
            bool number = word.find_first_not_of("0123456789") == std::string::npos;
            if (!whole.count(word) && !shortWords.count(word) && !number) {
                ++cut;
                ADD_FAILURE() << name << ": \"" << word << "\" is not a word of \""
                              << descriptions[k].text << "\"";
                if (cut > 10) return;
            }
        }
    }
}

TEST(PortionChoice, MeasureNamesAndVolumes) {
    struct Case {
        const char* measure;
        int code;
    };
    const Case cases[] = {{"cup, chopped", kCup},
                          {"tbsp", kTbsp},
                          {"fl oz", kFlOz},
                          {"oz", kOunce},
                          {"slice", kSlice},
                          {"pieces", kPiece},
                          {"NLEA serving", kServing},
                          {"medium (3\" dia)", kItem},
                          {"lb", kPound},
                          {"quart", kQuart},
                          {"tsp", kTsp}};
    for (const Case& c : cases) EXPECT_EQ(measureCode(c.measure), c.code) << c.measure;
    for (const char* none : {"package (10 oz)", "can", "roast", "cubic inch"}) {
        EXPECT_FALSE(measureCode(none).has_value()) << none;
    }
    // Along the diet program's chain of volume units: 16 tablespoons make a cup, 4 quarts a gallon.
    EXPECT_NEAR(millilitres(kCup) / millilitres(kTbsp), 16, 0.001);
    EXPECT_NEAR(millilitres(kGallon) / millilitres(kQuart), 4, 0.001);
    EXPECT_NEAR(millilitres(kLiter), 1000, 0.5);
    EXPECT_NEAR(millilitres(k100Mill), 100, 0.01);
    EXPECT_EQ(millilitres(kOunce), 0);
}

}  // namespace
}  // namespace dietrix::tools

namespace dietrix::tools {
namespace {

TEST(IfctImport, CompositionsPer100GramsInTheSlotsUnits) {
    ScratchDir scratch;
    std::ostringstream o, e;
    fs::path out = scratch / "foods.tsv";
    ASSERT_EQ(runDataTool({"import-ifct",
                           (fs::path(DIETRIX_FIXTURES) / "ifct" / "compositions.csv").string(),
                           out.string()},
                          o, e),
              0)
        << e.str();
    std::vector<FoodRow> rows = parseFoodSource(readBytes(out), "foods.tsv");
    ASSERT_EQ(rows.size(), 2u);
    const FoodRow& milk = rows[0];  // dairy comes before grains
    EXPECT_EQ(milk.record.name.substr(0, 9), "MILK,COW ");
    EXPECT_EQ(value(milk, 61), k100Gram);            // the table has no household measures
    EXPECT_NEAR(value(milk, 3), 301 / 4.184, 0.05);  // kJ to kcal
    EXPECT_NEAR(value(milk, 14), 118, 0.01);         // grams to mg
    EXPECT_NEAR(value(milk, 24), 31.9, 0.01);        // grams to micrograms
    EXPECT_NEAR(value(milk, 23), 31.9 + 4.6 / 12, 0.01);
    EXPECT_NEAR(value(milk, 38), 0.1, 0.001);  // D2 + D3
    EXPECT_EQ(value(milk, 62), 1);
    EXPECT_EQ(value(milk, 63), 3);  // IFCT 2017
    const FoodRow& rice = rows[1];
    EXPECT_EQ(value(rice, 62), 20);  // cereals and millets: grains
    EXPECT_EQ(value(rice, 38), -1);  // empty cells: no data
    expectExchange(rice, 4, 78.24 / 15);
}

}  // namespace
}  // namespace dietrix::tools
