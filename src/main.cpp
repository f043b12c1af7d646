#include <cstdio>

int main(int argc, char** argv) {
  std::puts("Quillmoor");
  return 0;
}
