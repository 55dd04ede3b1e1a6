#include "dbedit/food_form.h"

#include <algorithm>

#include "common/commands.h"
#include "common/help.h"
#include "common/input_field.h"
#include "common/ui.h"
#include "dbedit/choice_list.h"
#include "diet/data/food_decode.h"

namespace dietrix::dbedit {

namespace {

using diet::kSlotCategory;
using diet::kSlotPortionCode;
using diet::kSlotSource;
using diet::kSlotWeight;

constexpr int kSlotCost = 2;
constexpr int kFirstRow = 5;  // list rows 5-21
constexpr int kRows = 17;
constexpr int kLabelCol = 2;
constexpr int kUnitCol = 31;
constexpr int kPortionCol = 40;  // values per portion, right-justified in 11 places
constexpr int kPer100Col = 53;   // values per 100 g
constexpr int kValueWidth = 11;
constexpr int kMarkCol = 66;
constexpr int kMessageRow = 23;

enum class FieldKind { Name, Item, Category, Source, Portion, Slot, Exchange };

struct FormField {
    FieldKind kind;
    int index = 0;  // the value slot, or the exchange group 0-5
};

// The order of the form: what names the food, its portion, cost and exchanges, then the values.
const std::vector<FormField>& formFields() {
    static const std::vector<FormField> fields = [] {
        std::vector<FormField> f = {{FieldKind::Name},           {FieldKind::Item},
                                    {FieldKind::Category},       {FieldKind::Source},
                                    {FieldKind::Portion},        {FieldKind::Slot, kSlotWeight},
                                    {FieldKind::Slot, kSlotCost}};
        for (int g = 0; g < diet::kExchangeGroups; ++g) f.push_back({FieldKind::Exchange, g});
        f.push_back({FieldKind::Slot, 1});
        for (int s = 3; s <= 60; ++s) f.push_back({FieldKind::Slot, s});
        return f;
    }();
    return fields;
}

class FoodForm;
using FormAction = void (*)(FoodForm&);

class FoodForm {
  public:
    FoodForm(Session& session, FoodDraft draft, const FoodFormSetup& setup)
        : session_(session),
          ui_(session.ui),
          draft_(std::move(draft)),
          setup_(setup),
          changed_(setup.startsChanged) {}

    bool run();

    // The actions of the key table.
    void up() { move(-1); }
    void down() { move(1); }
    void pageUp() { move(-(kRows - 1)); }
    void pageDown() { move(kRows - 1); }
    void home() { move(-static_cast<int>(formFields().size())); }
    void end() { move(static_cast<int>(formFields().size())); }
    void edit();
    void switchBasis();
    void save();
    void leave();

  private:
    void draw();
    void drawLine(int field);
    void move(int by);
    void message(const std::string& text, bool beep);
    std::string label(const FormField& f) const;
    std::string unit(const FormField& f) const;
    std::string portionColumn(const FormField& f) const;
    std::string per100Column(const FormField& f) const;
    double weight() const { return diet::decodeWord(draft_.record.words[kSlotWeight]); }
    int code(int slot) const {
        float v = diet::decodeWord(draft_.record.words[static_cast<size_t>(slot)]);
        return v < 0 ? 0 : static_cast<int>(v);
    }
    void editName(int row);
    void editItem(int row);
    void editCode(const FormField& f);
    void editSlot(const FormField& f, int row);
    void editExchange(const FormField& f, int row);
    std::optional<FieldResult> readField(int row, int col, int width, const std::string& initial,
                                         FieldContext context = FieldContext::Plain);

    Session& session_;
    Ui& ui_;
    FoodDraft draft_;
    const FoodFormSetup& setup_;
    bool changed_ = false;
    bool per100g_ = false;
    bool done_ = false;
    bool saved_ = false;
    int top_ = 0;        // field on the first list row
    int highlight_ = 0;  // field highlighted
};

const CommandTable<FormAction>& formCommands() {
    static const CommandTable<FormAction> table = {
        {{Key::ch(keycode::Enter)}, "Change the highlighted field", [](FoodForm& f) { f.edit(); }},
        {{Key::ext(scan::Up), Key::ext(scan::Down)}, "Move between the fields", nullptr},
        {{Key::ext(scan::PgUp), Key::ext(scan::PgDn)}, "A page of fields up or down", nullptr},
        {{Key::ext(scan::Home), Key::ext(scan::End)}, "The first or the last field", nullptr},
        {{Key::ext(scan::F2)},
         "Values per portion or per 100 g",
         [](FoodForm& f) { f.switchBasis(); }},
        {{Key::ext(scan::F10)}, "Save the food", [](FoodForm& f) { f.save(); }},
        {{Key::ch(keycode::Esc)}, "Leave without saving", [](FoodForm& f) { f.leave(); }},
    };
    return table;
}

// The movement keys have one row in the help each; here each key has its own action.
FormAction movementAction(Key key) {
    if (key.isScan(scan::Up)) return [](FoodForm& f) { f.up(); };
    if (key.isScan(scan::Down)) return [](FoodForm& f) { f.down(); };
    if (key.isScan(scan::PgUp)) return [](FoodForm& f) { f.pageUp(); };
    if (key.isScan(scan::PgDn)) return [](FoodForm& f) { f.pageDown(); };
    if (key.isScan(scan::Home)) return [](FoodForm& f) { f.home(); };
    if (key.isScan(scan::End)) return [](FoodForm& f) { f.end(); };
    return nullptr;
}

std::string FoodForm::label(const FormField& f) const {
    const Tier1& t1 = session_.area.tier1;
    switch (f.kind) {
        case FieldKind::Name:
            return "Name";
        case FieldKind::Item:
            return "Item number";
        case FieldKind::Category:
            return "Category";
        case FieldKind::Source:
            return "Source";
        case FieldKind::Portion:
            return "Portion";
        case FieldKind::Exchange:
            return "Exchange: " +
                   trimRight(
                       session_.area.tier2.exchangeGroupNames[static_cast<size_t>(f.index + 1)]);
        case FieldKind::Slot:
            if (f.index == kSlotWeight) return "Portion weight";
            std::string name = trimRight(t1.nutrientNames[static_cast<size_t>(f.index)]);
            return name.empty() ? "Value " + std::to_string(f.index) : name;
    }
    return "";
}

std::string FoodForm::unit(const FormField& f) const {
    if (f.kind != FieldKind::Slot) return "";
    if (f.index == kSlotWeight) return "g";
    return trimRight(session_.area.tier1.nutrientUnits[static_cast<size_t>(f.index)]);
}

std::string FoodForm::portionColumn(const FormField& f) const {
    const Tier2& t2 = session_.area.tier2;
    switch (f.kind) {
        case FieldKind::Name:
            return trimRight(draft_.record.name);
        case FieldKind::Item:
            return draft_.item > 0 ? std::to_string(draft_.item) : "";
        case FieldKind::Category:
            return std::to_string(code(kSlotCategory)) + " " +
                   trimRight(t2.categoryNames[static_cast<size_t>(code(kSlotCategory))]);
        case FieldKind::Source:
            return std::to_string(code(kSlotSource)) + " " +
                   trimRight(t2.sourceNames[static_cast<size_t>(code(kSlotSource))]);
        case FieldKind::Portion:
            return std::to_string(code(kSlotPortionCode)) + " " +
                   trimRight(t2.portionNames[static_cast<size_t>(code(kSlotPortionCode))]);
        case FieldKind::Exchange:
            return rightJustify(valueText(diet::decodeExchangeByte(
                                    draft_.record.exchangeBytes[static_cast<size_t>(f.index)])),
                                kValueWidth);
        case FieldKind::Slot:
            return rightJustify(
                valueText(diet::decodeWord(draft_.record.words[static_cast<size_t>(f.index)])),
                kValueWidth);
    }
    return "";
}

std::string FoodForm::per100Column(const FormField& f) const {
    if (f.kind != FieldKind::Slot || f.index == kSlotWeight) return "";
    return rightJustify(
        valueText(per100g(draft_.record.words[static_cast<size_t>(f.index)], weight())),
        kValueWidth);
}

void FoodForm::drawLine(int field) {
    const int line = field - top_;
    if (line < 0 || line >= kRows) return;
    const int row = kFirstRow + line;
    const FormField& f = formFields()[static_cast<size_t>(field)];
    const uint8_t a = field == highlight_ ? ui_.brightAttribute() : ui_.normalAttribute();
    ui_.printAt(std::string(79, ' '), row, 1, ui_.normalAttribute());
    ui_.printAt(padRight(label(f).substr(0, 28), 28), row, kLabelCol, a);
    ui_.printAt(unit(f).substr(0, 8), row, kUnitCol, ui_.normalAttribute());
    std::string shown = portionColumn(f);
    if (f.kind == FieldKind::Slot || f.kind == FieldKind::Exchange) {
        ui_.printAt(shown, row, kPortionCol, ui_.normalAttribute());
        ui_.printAt(per100Column(f), row, kPer100Col, ui_.normalAttribute());
        if (f.kind == FieldKind::Slot && draft_.partial[static_cast<size_t>(f.index)]) {
            ui_.printAt("* partial", row, kMarkCol, ui_.normalAttribute());
        }
    } else {
        ui_.printAt(shown.substr(0, 39), row, kPortionCol, ui_.normalAttribute());
    }
    if (field == highlight_) ui_.printAt("\x10", row, 1, ui_.brightAttribute());
}

void FoodForm::draw() {
    ui_.clearScreen();
    ui_.setBright();
    centredLine(ui_, "Food Data Base Editor - " + setup_.title, 1);
    ui_.setNormal();
    ui_.printAt("Field", 3, kLabelCol, ui_.brightAttribute());
    ui_.printAt("Unit", 3, kUnitCol, ui_.brightAttribute());
    ui_.printAt(rightJustify("Per portion", kValueWidth), 3, kPortionCol,
                per100g_ ? ui_.normalAttribute() : ui_.brightAttribute());
    ui_.printAt(rightJustify("Per 100 g", kValueWidth), 3, kPer100Col,
                per100g_ ? ui_.brightAttribute() : ui_.normalAttribute());
    ui_.printAt(std::string(78, '\xC4'), 4, 2);
    ui_.printAt(std::string(78, '\xC4'), 22, 2);
    for (int field = top_; field < top_ + kRows; ++field) {
        if (field < static_cast<int>(formFields().size())) drawLine(field);
    }
    const std::string basis =
        per100g_ ? "Values are typed per 100 g of the food" : "Values are typed per portion";
    blankRow(ui_, 24);
    centredLine(ui_, basis + "; a blank value is no data.", 24);
    blankRow(ui_, 25);
    centredLine(
        ui_, kEnterSymbol + " change   F2 per portion/100 g   F10 save   Esc leave   F1 help", 25);
    ui_.showCursor(false);
}

void FoodForm::message(const std::string& text, bool beep) {
    blankRow(ui_, kMessageRow);
    if (!text.empty()) {
        ui_.setBright();
        centredLine(ui_, text.substr(0, 78), kMessageRow);
        ui_.setNormal();
    }
    if (beep) ui_.beep();
}

void FoodForm::move(int by) {
    const int last = static_cast<int>(formFields().size()) - 1;
    const int to = std::clamp(highlight_ + by, 0, last);
    if (to == highlight_) {
        ui_.beep();
        return;
    }
    highlight_ = to;
    if (highlight_ < top_) top_ = highlight_;
    if (highlight_ >= top_ + kRows) top_ = highlight_ - kRows + 1;
    draw();
}

std::optional<FieldResult> FoodForm::readField(int row, int col, int width,
                                               const std::string& initial, FieldContext context) {
    FieldSpec field;
    field.context = context;
    field.row = row;
    field.col = col;
    field.width = width;
    field.initial = initial;
    field.cursor = static_cast<int>(initial.size());
    field.typingReplacesInitial = true;
    ui_.printAt(std::string(static_cast<size_t>(width), ' '), row, col, ui_.normalAttribute());
    ui_.showCursor(true);
    FieldResult r = inputField(ui_, field);
    ui_.showCursor(false);
    if (r.escape) return std::nullopt;
    return r;
}

void FoodForm::editName(int row) {
    // Names are typed as the food entry takes them: commas separate the words of a name.
    auto r = readField(row, kPortionCol, diet::kNameLength, trimRight(draft_.record.name),
                       FieldContext::FoodEntry);
    if (!r) return draw();
    std::string name = trimRight(r->text);
    if (name.empty()) {
        draw();
        return message("A food needs a name (at most 26 characters).", true);
    }
    if (!printableName(name)) {
        draw();
        return message("A name holds no control characters.", true);
    }
    draft_.record.name = padRight(name, diet::kNameLength).substr(0, diet::kNameLength);
    changed_ = true;
    draw();
    down();
}

void FoodForm::editItem(int row) {
    auto r = readField(row, kPortionCol, 5, draft_.item > 0 ? std::to_string(draft_.item) : "");
    if (!r) return draw();
    auto v = parseValue(r->text);
    const std::string range = "Item numbers run from 1 to " + std::to_string(diet::kMaxItemNumber);
    draw();
    if (!v || *v < 1 || *v > diet::kMaxItemNumber || *v != static_cast<int>(*v)) {
        return message(range + ".", true);
    }
    const int item = static_cast<int>(*v);
    if (item != setup_.ownItem && diet::findRecord(*setup_.index, item) != 0) {
        return message("Item " + std::to_string(item) + " is taken by another food.", true);
    }
    draft_.item = item;
    changed_ = true;
    draw();
    down();
}

void FoodForm::editCode(const FormField& f) {
    const Tier2& t2 = session_.area.tier2;
    const std::vector<std::string>* names = &t2.categoryNames;
    int slot = kSlotCategory, count = diet::kCategories;
    std::string title = "Categories";
    if (f.kind == FieldKind::Source) {
        names = &t2.sourceNames, slot = kSlotSource, count = diet::kSources, title = "Sources";
    } else if (f.kind == FieldKind::Portion) {
        names = &t2.portionNames, slot = kSlotPortionCode, count = diet::kPortionCodes;
        title = "Portions";
    }
    std::vector<std::string> lines;
    for (int k = 0; k < count; ++k) {
        lines.push_back(rightJustify(std::to_string(k), 3) + "  " +
                        trimRight((*names)[static_cast<size_t>(k)]));
    }
    auto chosen = chooseFromList(ui_, title, lines, code(slot));
    if (chosen) {
        draft_.record.words[static_cast<size_t>(slot)] = diet::encodeWord(*chosen);
        changed_ = true;
    }
    draw();
    if (chosen) down();
}

void FoodForm::editSlot(const FormField& f, int row) {
    const size_t s = static_cast<size_t>(f.index);
    const bool typedPer100 = per100g_ && f.index != kSlotWeight;
    std::string initial = typedPer100 ? valueText(per100g(draft_.record.words[s], weight()))
                                      : valueText(diet::decodeWord(draft_.record.words[s]));
    auto r = readField(row, typedPer100 ? kPer100Col : kPortionCol, kValueWidth, initial);
    if (!r) return draw();
    auto v = parseValue(r->text);
    draw();
    if (!v) return message("A value is a number of 0 or more, or blank for no data.", true);
    if (f.index == kSlotWeight) {
        if (*v < 1) return message("The portion's weight must be 1 g or more.", true);
        if (*v > kLargestValue) return message("The largest weight is 2767000 g.", true);
    }
    auto word = wordForTyped(*v, typedPer100, weight());
    if (!word) {
        return message("The largest value of a portion is 2767000" +
                           (unit(f).empty() ? std::string() : " " + unit(f)) + ".",
                       true);
    }
    draft_.record.words[s] = *word;
    draft_.partial[s] = false;
    changed_ = true;
    draw();
    down();
}

void FoodForm::editExchange(const FormField& f, int row) {
    const size_t g = static_cast<size_t>(f.index);
    auto r = readField(row, kPortionCol, kValueWidth,
                       valueText(diet::decodeExchangeByte(draft_.record.exchangeBytes[g])));
    if (!r) return draw();
    auto v = parseValue(r->text);
    draw();
    if (!v) return message("An exchange value is a number of 0 or more.", true);
    if (*v > kLargestExchange) return message("The largest exchange value is 984.375.", true);
    draft_.record.exchangeBytes[g] = diet::encodeExchangeByte(std::max(0.0, *v));
    changed_ = true;
    draw();
    down();
}

void FoodForm::edit() {
    const FormField& f = formFields()[static_cast<size_t>(highlight_)];
    const int row = kFirstRow + highlight_ - top_;
    message("", false);
    switch (f.kind) {
        case FieldKind::Name:
            return editName(row);
        case FieldKind::Item:
            return editItem(row);
        case FieldKind::Category:
        case FieldKind::Source:
        case FieldKind::Portion:
            return editCode(f);
        case FieldKind::Slot:
            return editSlot(f, row);
        case FieldKind::Exchange:
            return editExchange(f, row);
    }
}

void FoodForm::switchBasis() {
    if (!per100g_ && !(weight() > 0)) {
        return message("Enter the portion's weight before values per 100 g.", true);
    }
    per100g_ = !per100g_;
    draw();
}

void FoodForm::save() {
    std::string problem = draftProblem(draft_, *setup_.index, setup_.ownItem);
    if (problem.empty()) problem = setup_.save(draft_);
    if (!problem.empty()) return message(problem, true);
    saved_ = true;
    done_ = true;
}

void FoodForm::leave() {
    if (changed_) {
        message("Leave without saving the food? (Y/N)", false);
        Key k = ui_.readKey();
        if (upper(k.code) != 'Y' || k.extended()) return message("", false);
    }
    done_ = true;
}

bool FoodForm::run() {
    const HelpScope help(ui_, {"dbedit-food-form", "Food Form", keyRows(formCommands())});
    draw();
    while (!done_) {
        Key key = ui_.readKey();
        const auto* command = findCommand(formCommands(), key);
        FormAction action = command != nullptr ? command->action : nullptr;
        if (command != nullptr && action == nullptr) action = movementAction(key);
        if (action == nullptr) {
            ui_.beep();
            continue;
        }
        action(*this);
    }
    return saved_;
}

}  // namespace

std::string draftProblem(const FoodDraft& draft, const diet::FoodIndex& index, int ownItem) {
    if (trimRight(draft.record.name).empty()) return "A food needs a name (at most 26 characters).";
    if (draft.item < 1 || draft.item > diet::kMaxItemNumber) {
        return "Item numbers run from 1 to " + std::to_string(diet::kMaxItemNumber) + ".";
    }
    if (draft.item != ownItem && diet::findRecord(index, draft.item) != 0) {
        return "Item " + std::to_string(draft.item) + " is taken by another food.";
    }
    if (!(diet::decodeWord(draft.record.words[kSlotWeight]) >= 1)) {
        return "The portion's weight must be 1 g or more.";
    }
    return "";
}

bool runFoodForm(Session& session, FoodDraft draft, const FoodFormSetup& setup) {
    FoodForm form(session, std::move(draft), setup);
    return form.run();
}

}  // namespace dietrix::dbedit
