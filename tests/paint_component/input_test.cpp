#include "fixture.hpp"
TEST(Placeholder, Input) {}
