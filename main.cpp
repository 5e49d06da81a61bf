#include <cstdio>

int main() {
    std::puts("pushel");
    return 0;
}
