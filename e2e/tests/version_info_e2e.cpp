// The version resources of the two shipped programs, read as Explorer's properties page reads
// them: numbers, strings and the manifest all carry the project's one version. Windows-only.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/text.h"
#include "quillfen_version.h"
#include "win32util/program_path.h"

namespace {

// The version resource of a file; empty when it has none.
std::vector<BYTE> VersionResource(const std::wstring& path) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
  std::vector<BYTE> block(size);
  if (size == 0 || !::GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
    block.clear();
  return block;
}

// One string of the Russian UTF-16 table, the one the resource scripts write.
std::wstring VersionString(std::vector<BYTE>& block, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\041904B0\\") + name;
  if (!::VerQueryValueW(block.data(), key.c_str(), &value, &length) || length == 0)
    return {};
  return static_cast<const wchar_t*>(value);
}

// The application manifest embedded as resource 1, as text; empty when there is none.
std::string Manifest(const std::wstring& path) {
  const HMODULE module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr)
    return {};
  std::string text;
  if (const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
    const HGLOBAL loaded = ::LoadResource(module, found);
    const char* bytes = static_cast<const char*>(::LockResource(loaded));
    if (bytes != nullptr)
      text.assign(bytes, ::SizeofResource(module, found));
  }
  ::FreeLibrary(module);
  return text;
}

TEST(VersionInfo, BothProgramsCarryTheProjectVersionAndTheirOwnNames) {
  struct Case {
    const wchar_t* file;
    bool hasManifest;
  };
  const Case cases[] = {{L"quillfen_fisher.exe", true}, {L"quillfen_check.exe", false}};
  const std::wstring version = L"" QF_VERSION_QUAD_TEXT;
  std::vector<std::wstring> descriptions;
  for (const Case& c : cases) {
    SCOPED_TRACE(e2e::ToUtf8(c.file));
    const std::wstring path = win32util::BesideThisProgram(c.file);
    std::vector<BYTE> block = VersionResource(path);
    ASSERT_FALSE(block.empty());

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(QF_VERSION_MINOR, QF_VERSION_MAJOR));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, QF_VERSION_PATCH));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);

    EXPECT_EQ(VersionString(block, L"FileVersion"), version);
    EXPECT_EQ(VersionString(block, L"ProductVersion"), version);
    EXPECT_EQ(VersionString(block, L"OriginalFilename"), c.file);
    EXPECT_EQ(VersionString(block, L"ProductName"), L"Quillfen Fisher");
    const std::wstring description = VersionString(block, L"FileDescription");
    EXPECT_EQ(description.rfind(L"Quillfen Fisher: ", 0), 0u) << e2e::ToUtf8(description);
    descriptions.push_back(description);

    const std::string manifest = Manifest(path);
    if (c.hasManifest)
      EXPECT_NE(manifest.find("version=\"" QF_VERSION_QUAD_TEXT "\""), std::string::npos);
    else
      EXPECT_TRUE(manifest.empty());
  }
  // Each program says in Explorer what it is.
  EXPECT_NE(descriptions[0], descriptions[1]);
}

}  // namespace
