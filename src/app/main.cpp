#include <cstdio>

int main() {
  std::puts("tiltball");
  return 0;
}
