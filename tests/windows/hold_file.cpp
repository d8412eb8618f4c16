// hold_file FILE SECONDS: opens FILE as a spreadsheet does, sharing it with
// no other program, says "held" on standard output, and keeps it so until
// a file named FILE.release appears or SECONDS have passed. The Windows
// checks run the programs meanwhile: they must tell that another program
// holds the file open.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fputs("usage: hold_file FILE SECONDS\n", stderr);
    return 2;
  }
  const HANDLE file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "cannot open: error %lu\n", GetLastError());
    return 1;
  }
  std::puts("held");
  std::fflush(stdout);
  const std::wstring release = std::wstring(argv[1]) + L".release";
  for (long tenths = std::wcstol(argv[2], nullptr, 10) * 10; tenths > 0; --tenths) {
    if (GetFileAttributesW(release.c_str()) != INVALID_FILE_ATTRIBUTES) break;
    Sleep(100);
  }
  CloseHandle(file);
  return 0;
}
