#include "fixture.hpp"
TEST(Placeholder, Setters) {}
