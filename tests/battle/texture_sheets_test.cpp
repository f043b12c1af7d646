/*
 * Loads two sheet descriptors from the built resources and checks that frame names turn into the
 * right numbers, with an empty sheet and no index for a missing file.
 */
#include <gtest/gtest.h>

#include "battle/texture_sheets.h"
#include "core/mgr_res.h"

namespace qm {
namespace {

TEST(TextureSheets, CloudAndCubeFramesByName) {
  mgr_res res(QM_RES_DIR);
  mgr_res::bind(&res);
  SheetDescriptorFile clouds("images/texture_clouds.jsn"), cube("images/texture_cube.jsn");
  EXPECT_EQ(clouds.getSheet()["frames"].size(), 5u);
  EXPECT_EQ(clouds.getFrameIndex("revive_cloud5"), 5);
  EXPECT_EQ(clouds.getFrameIndex("revive_cloud6"), std::nullopt);
  EXPECT_EQ(cube.getSheet()["frames"].size(), 21u);
  EXPECT_EQ(cube.getFrameIndex("3"), 3);
  EXPECT_EQ(cube.getFrameIndex(3), std::nullopt) << "frames are named by text";
  EXPECT_EQ(cube.getFrameIndex("face_7"), 14);
  EXPECT_EQ(cube.getFrameIndex("hurt_1"), 15);
  // Frame numbers start at 1 and the array at 0, so frames[13] is number 14, face_7.
  const auto& face = cube.getSheet()["frames"][13];
  EXPECT_EQ(face.value("sourceWidth", 0), 88) << "faces are trimmed from 88 x 88";
  SheetDescriptorFile missing("images/nothing.jsn");
  EXPECT_TRUE(missing.getSheet().empty());
  EXPECT_EQ(missing.getFrameIndex("1"), std::nullopt);
  // res is a local object, so it is unbound before it goes out of scope.
  mgr_res::bind(nullptr);
}

}  // namespace
}  // namespace qm
