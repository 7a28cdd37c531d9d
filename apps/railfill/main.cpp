#include <cstdio>

int main() {
    std::puts("railfill: the game is being built");
    return 0;
}
