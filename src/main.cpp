#include <cstdio>

// The game's entry point; everything lives in the app library.
int main(int, char**) {
    std::puts("Tricube: the window comes next.");
    return 0;
}
