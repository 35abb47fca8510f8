// A float cast to an integer it does not fit: undefined behaviour a sanitized build must report.
#include <cstdio>

int main(int argc, char**) {
    volatile float big = 1e10f * static_cast<float>(argc);
    const int cast = static_cast<int>(big);
    std::printf("%d\n", cast);
}
