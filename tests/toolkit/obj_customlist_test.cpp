/*
 * Checks how a scrolling list places, finds, removes and reports its rows. The fixture registers a
 * row layout, builds lists from it on the stage and collects the indices of tapped rows in one
 * vector. Indices passed to the list and handed to its callbacks start at 1, while layerItems is
 * an ordinary vector starting at 0.
 */
#include "toolkit/obj_customlist.h"

#include <gtest/gtest.h>

#include "toolkit/tui.h"
#include "support/tui_fixture.h"

using nlohmann::json;

namespace {

class CustomListTest : public qm::test::TuiFixture {
 protected:
  CustomListTest() {
    // The image is 80 high and the layout 100, so the steps of 100 expected below come from the
    // layout's contentsize, not from the artwork.
    makeImage("row.bmp", 300, 80);
    layouts["item_row.tui"] = json::parse(R"({"type": "group", "id": "root",
      "contentsize": [300, 100, 0], "children": [
        {"type": "button", "id": "btnRow", "imagedefault": ["", "row.bmp"], "pos": [50, 50, 4]},
        {"type": "label", "id": "lblName", "pos": [50, 50, 4]}]})");
  }
  // A list of `rows` layout rows in a 300 x 400 view centred on (320, 480).
  std::shared_ptr<CustomList> makeList(int rows) {
    auto list = CustomList::create(
        {.rect = {0, 0, 300, 400},
         .onItemCreate = [](CustomList& l, int, const json& d) -> ListRowPtr {
           // Returning null refuses the row: insertItem then gives false and the count stays as it
           // was.
           if (d == "skip") return nullptr;
           return ListRow::fromLayout(l, "item_row.tui");
         },
         .onItemEvent = [this](CustomList&, int index, const TuiEvent& e) {
           if (e.id() == "btnRow") tapped.push_back(index);
         }});
    list->x = 320;
    list->y = 480;
    engine.stage().insert(list);
    for (int i = 1; i <= rows; ++i) list->add({{"name", "row" + std::to_string(i)}});
    return list;
  }
  // The content position the touch at a row's centre lands on.
  qm::Point rowCentre(const CustomList& l, int index) {
    // Asks the button for its bounds at the time of the call, so call it after any change that
    // moves rows.
    return l.layerItems[index - 1]->tui->button("btnRow")->button->contentBounds().centre();
  }
  std::vector<int> tapped;
};

TEST_F(CustomListTest, RowsStackByOneLengthAndTheExtentFollows) {
  auto list = makeList(3);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->layerItems[0]->y, 100);
  EXPECT_EQ(list->layerItems[1]->y, 200);
  EXPECT_EQ(list->layerItems[2]->y, 300);
  // Three rows of 100 and a constant 60; with two rows left the same sum gives 260.
  EXPECT_EQ(list->extent(), 360);
  // Insert in the middle: everything after moves by the same length.
  EXPECT_TRUE(list->insertItem(2, {{"name", "new"}}));
  EXPECT_EQ(list->layerItems[3]->y, 400);
  EXPECT_EQ(list->indexOf("new"), 2);
  // The second call removes the inserted row, which has moved up to index 1 by then. The former
  // second and third rows remain.
  list->removeItem(1);
  list->removeItem(1);
  EXPECT_EQ(list->layerItems[0]->y, 100);
  EXPECT_EQ(list->extent(), 260);  // shrinks with its content
}

TEST_F(CustomListTest, RowsWithoutFixHeightAreCentredInTheirSlots) {
  std::vector<double> heights = {40, 60};
  auto list = CustomList::create({.onItemCreate = [&](CustomList&, int i, const json&) {
    auto row = std::make_shared<ListRow>();
    row->insert(qm::Shape::rect(10, heights[i - 1]));
    return row;
  }});
  list->add(1);
  list->add(2);
  // A slot is as high as its row and y is the slot's middle: 40 / 2 = 20, then 40 + 60 / 2 = 70.
  EXPECT_EQ(list->layerItems[0]->y, 20);
  EXPECT_EQ(list->layerItems[1]->y, 70);
}

TEST_F(CustomListTest, IndicesAreClampedAndEmptyRowsRefused) {
  auto list = makeList(3);
  EXPECT_TRUE(list->insertItem(0, {{"name", "first"}}));
  EXPECT_EQ(list->indexOf("first"), 1);
  // An index past the end is clamped to one after the last row: four rows are present, so 99
  // becomes 5.
  EXPECT_TRUE(list->insertItem(99, {{"name", "last"}}));
  EXPECT_EQ(list->indexOf("last"), 5);
  EXPECT_FALSE(list->insertItem(2, "skip"));
  EXPECT_EQ(list->count(), 5);
  EXPECT_EQ(list->indexOf("nobody"), -1);
  list->add();  // no data: "listitem"
  EXPECT_EQ(list->items.back(), "listitem");
  // The lookup goes by the "name" value in a row's data, so a row whose data is a bare string is
  // not found.
  EXPECT_EQ(list->indexOf("listitem"), -1);
}

TEST_F(CustomListTest, ARowReportsItsCurrentIndex) {
  auto list = makeList(3);
  list->removeItem(1);
  // Taken after the removal. The tap must report 1, the row's present place, and not the 2 it was
  // created with.
  const auto c = rowCentre(*list, 1);  // the former second row
  engine.tap(c.x, c.y);
  engine.step(3);
  EXPECT_EQ(tapped, std::vector<int>{1});
}

TEST_F(CustomListTest, ADragScrollsTheListInsteadOfPressingTheRow) {
  auto list = makeList(50);
  const auto c = rowCentre(*list, 2);
  engine.drag(c.x, c.y, c.x, c.y - 150, 10);
  engine.step(40);
  EXPECT_TRUE(tapped.empty());
  EXPECT_LT(list->scrollView->contentPosition().y, -100);
  // The end of a long list can be reached.
  list->scrollToTail();
  engine.step(30);
  // The view is 400 high and the 50 rows take 5000, so the content ends at -4600.
  EXPECT_DOUBLE_EQ(list->scrollView->contentPosition().y, 400 - 50 * 100);
  list->scrollTo(3);
  engine.step(30);
  // Row 3 comes to the top of the view once the two rows before it, 2 x 100, are scrolled past.
  EXPECT_DOUBLE_EQ(list->scrollView->contentPosition().y, -200);
  list->uninit();
  EXPECT_EQ(list->count(), 0);
}

}  // namespace
