#include "fixture.hpp"
TEST(Placeholder, Slider) {}
