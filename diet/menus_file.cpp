#include "diet/menus_file.h"

#include "common/text_items.h"

namespace dietrix::diet {

MenuTable readMenusFile(const std::filesystem::path& dir) {
    TextItemReader in = TextItemReader::open(dir, kMenusFileName);
    in.require(kMenuItems);
    MenuTable table;
    for (std::string& title : table.entryTitles) title = in.text();
    for (std::string& title : table.columnTitles) title = in.text();
    return table;
}

}  // namespace dietrix::diet
