// version_info FILE: prints the version resource of FILE as Windows reads
// it (the fixed version numbers, then each string of the first language
// that the resource lists), one "name=value" line each, in UTF-8.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "utf8.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: version_info FILE\n", stderr);
    return 2;
  }
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(argv[1], &ignored);
  std::vector<unsigned char> info(size);
  // A size of 0 means there is no version data to load, so the call that fills the buffer is
  // skipped.
  if (size == 0 || !GetFileVersionInfoW(argv[1], 0, size, info.data())) {
    std::fputs("no version resource\n", stderr);
    return 1;
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The queries return pointers into info, so the buffer must outlive them and nothing is freed
  // separately.
  if (VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length)) {
    // Each 32-bit half packs two 16-bit numbers, the high one first: 0x00010002 prints as 1.2.
    std::printf("FILEVERSION=%lu.%lu.%lu.%lu\n", fixed->dwFileVersionMS >> 16,
                fixed->dwFileVersionMS & 0xffff, fixed->dwFileVersionLS >> 16,
                fixed->dwFileVersionLS & 0xffff);
  }
  struct translation {
    WORD language;
    WORD code_page;
  }* languages = nullptr;
  // Here length counts bytes, and at least one whole language and code page pair must be present
  // before the first is read.
  if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&languages), &length) ||
      length < sizeof(translation)) {
    std::fputs("no translation\n", stderr);
    return 1;
  }
  std::printf("Translation=%04x%04x\n", languages->language, languages->code_page);
  for (const wchar_t* name : {L"ProductName", L"ProductVersion", L"FileDescription",
                              L"FileVersion", L"LegalCopyright", L"OriginalFilename",
                              L"InternalName", L"CompanyName"}) {
    wchar_t path[128];
    // The pair names the string table in hexadecimal: language 0x0409 with code page 0x04b0 gives
    // \StringFileInfo\040904b0\ProductName.
    swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", languages->language,
             languages->code_page, name);
    wchar_t* value = nullptr;
    // A string that the resource lacks is left out, without a line or an error code.
    if (VerQueryValueW(info.data(), path, reinterpret_cast<void**>(&value), &length)) {
      std::printf("%s=%s\n", utf8(name).c_str(), utf8(value).c_str());
    }
  }
  return 0;
}
