// read_alone FILE: reads FILE in blocks of 256 KiB and does nothing else,
// the least that any scan of the file costs: the yardstick of bench/run.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: read_alone FILE\n", stderr);
    return 2;
  }
  const int fd = open(argv[1], O_RDONLY);
  if (fd < 0) {
    std::perror(argv[1]);
    return 2;
  }
  static char block[256 * 1024];
  while (read(fd, block, sizeof block) > 0) {
  }
  close(fd);
  return 0;
}
