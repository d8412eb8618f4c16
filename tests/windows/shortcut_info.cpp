// shortcut_info FILE.lnk: prints a shortcut as Windows reads it, its target
// and its working folder ("Start in"), one "name=value" line each, in
// UTF-8.

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

#include "utf8.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: shortcut_info FILE.lnk\n", stderr);
    return 2;
  }
  // COM must be initialised on this thread before the shell link object can be created.
  if (FAILED(CoInitialize(nullptr))) return 1;
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    return 1;
  }
  IPersistFile* file = nullptr;
  // The same object is used through two interfaces: IPersistFile loads the shortcut, and link then
  // answers for its contents.
  if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) ||
      FAILED(file->Load(argv[1], STGM_READ))) {
    std::fputs("shortcut_info: cannot read the shortcut\n", stderr);
    return 1;
  }
  wchar_t text[MAX_PATH * 2] = {};
  // SLGP_RAWPATH leaves environment variables such as %windir% unexpanded.
  if (SUCCEEDED(link->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH))) {
    std::printf("Target=%s\n", utf8(text).c_str());
  }
  // Cleared so that the target cannot show up as the working folder.
  text[0] = 0;
  if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH * 2))) {
    std::printf("WorkingDirectory=%s\n", utf8(text).c_str());
  }
  // Each interface holds its own reference, and both go before COM is shut down.
  file->Release();
  link->Release();
  CoUninitialize();
  return 0;
}
