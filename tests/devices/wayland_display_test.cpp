// SPDX-License-Identifier: MIT
#include "devices/window/wayland_display.h"

#include <gtest/gtest.h>

#include <string>

namespace twq {
namespace {

// One case: the comma-separated driver list handed in, and the list that has to come back.
struct DriverList {
  std::string given;
  std::string kept;
};

// Carries no state of its own; every DriverList below runs the one test body as a test by itself.
class DriversWithoutWayland : public ::testing::TestWithParam<DriverList> {};

TEST_P(DriversWithoutWayland, KeepTheOthersInTheirOrder) {
  EXPECT_EQ(driversWithoutWayland(GetParam().given), GetParam().kept);
}

// Case does not matter: WAYLAND goes from between x11 and kmsdrm, and one comma joins the two that
// stay. Empty entries go as well, so "x11,,wayland," gives "x11" with no comma left over.
INSTANTIATE_TEST_SUITE_P(Lists, DriversWithoutWayland,
                         ::testing::Values(DriverList{"x11,wayland", "x11"},
                                           DriverList{"wayland,x11", "x11"},
                                           DriverList{"wayland", ""}, DriverList{"Wayland", ""},
                                           DriverList{"x11", "x11"},
                                           DriverList{"x11,WAYLAND,kmsdrm", "x11,kmsdrm"},
                                           // A name that only begins like it is another driver.
                                           DriverList{"waylandish,x11", "waylandish,x11"},
                                           DriverList{"x11,,wayland,", "x11"}, DriverList{"", ""}));

}  // namespace
}  // namespace twq
