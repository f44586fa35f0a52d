#include <cstdio>

int main() {
    std::puts("varnique: starting");
    return 0;
}
